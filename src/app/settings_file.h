// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <QString>

#include <optional>
#include <string>
#include <string_view>

#include "files/guarded_store.h"

namespace vex {

// The desktop's settings of the game, in the INI form Qt's settings write ("[sound]\non=false\n"):
// $XDG_CONFIG_HOME/vexhollow/vexhollow.conf, by default under ~/.config.
QString gameSettingsPath();

// A setting's place in the file: "[sound]", "on".
struct SettingKey {
    std::string_view section;
    std::string_view name;
};

// What the settings file holds of one setting.
struct SettingRead {
    std::optional<std::string> value;  // none when the file or the setting is not there
    bool foreign = false;              // something is in the file's place that is no settings file (see storeSetting)
};
SettingRead readSetting(const QString& path, SettingKey key);

// Sets one setting through the guarded store, every other line of the file kept as it was. A
// file of anything but sections, "name=value" lines and blank lines, or larger than any settings
// file of the game's, is a file of the player's and is left as it was; so is whatever a link
// leads to unless it is such a settings file or empty. The folder is made when missing.
StoreOutcome storeSetting(const QString& path, SettingKey key, std::string_view value);

}  // namespace vex
