#pragma once

#include <QMainWindow>

#include <array>
#include <optional>
#include <string_view>

#include "machine/play_cycle.h"
#include "machine/ports.h"
#include "picture_file.h"
#include "rules/faces.h"

class QLabel;

namespace vex {

class ImageControl;

// The one window: it carries the controls of kLayout, shows what the machine tells it and
// hands every event to the machine. It has no game logic of its own.
class MainWindow final : public QMainWindow, public MachineView {
    Q_OBJECT
public:
    MainWindow(CuePlayer& cues, RandomSource& random);

    // The load step; run once, before the window is first shown.
    void Load();

    const Machine& machine() const { return machine_; }

    void PAY() override;
    void hideMoneyButton(const MoneyButton& button) override;
    void showPricePanel() override;
    void writeCounter(Counter counter, const std::string& text) override;
    void showReelSlot(int reel, int slot) override;
    void endProgram() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void connectEvents();
    void Command1Click();
    void MnuPaytableClick();
    // Nothing when the file cannot be read: the control keeps the picture it has.
    std::optional<QPixmap> pictureFrom(std::string_view file);

    PictureFileReader pictures_;
    Machine machine_;
    std::array<std::array<QLabel*, kFaceCount>, kReelCount> reels_{};
    ImageControl* payTable_ = nullptr;
    bool playing_ = false;
    bool closeAfterPlay_ = false;
    bool ending_ = false;
};

}  // namespace vex
