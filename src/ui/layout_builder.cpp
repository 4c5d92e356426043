// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "layout_builder.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>

#include <map>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "accessible_text.h"
#include "face_pictures.h"
#include "game_keys.h"
#include "image_control.h"
#include "picture_file.h"
#include "plain_title_menu_bar.h"
#include "qt_helpers.h"
#include "window_layout.h"

// At file scope: the resource initialiser is declared in the global namespace.
static void initBuiltinPictures() { Q_INIT_RESOURCE(builtin_pictures); }

namespace vex {

namespace {

// Every control built so far, by its name.
using BuiltControls = std::map<std::string_view, QWidget*>;

QColor colour(const Rgb& rgb) { return {rgb.red, rgb.green, rgb.blue}; }

// Every role of a control in the platform's colours is the platform's own for its kind: taken
// from the black window, the push button's outline would be drawn black on black.
QPalette platformPalette(const QWidget& widget)
{
    QPalette palette = QApplication::palette(&widget);
    palette.setResolveMask(~QPalette::ResolveMask{0});
    return palette;
}

void applyColours(QWidget& widget, const Colours& colours)
{
    QPalette palette = colours.inPlatformColours() ? platformPalette(widget) : widget.palette();
    if (colours.text) {
        palette.setColor(QPalette::WindowText, colour(*colours.text));
    }
    if (colours.background) {
        // Check boxes fill with another role than labels and panels do.
        palette.setColor(widget.backgroundRole(), colour(*colours.background));
        widget.setAutoFillBackground(true);
    }
    widget.setPalette(palette);
}

// The control of that name and type; a layout without it cannot run, so the program stops.
template <typename Control>
Control* builtControl(const BuiltControls& built, std::string_view name)
{
    const auto found = built.find(name);
    Control* control = found != built.end() ? qobject_cast<Control*>(found->second) : nullptr;
    if (control == nullptr) {
        qFatal("The window's layout has no %s named %s", Control::staticMetaObject.className(),
               std::string(name).c_str());
    }
    return control;
}

QWidget* createControl(const ControlLayout& layout, QWidget* container)
{
    switch (layout.kind) {
    case ControlKind::Panel: {
        // The etched line of a group box without its title; the style's own group box
        // would tint the fill.
        auto* panel = new QFrame(container);
        panel->setFrameStyle(QFrame::Box | QFrame::Sunken);
        return panel;
    }
    case ControlKind::Label: {
        auto* label = new QLabel(toQString(layout.content), container);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return label;
    }
    case ControlKind::CheckBox:
        // Captioned from kMoneyButtons once every control is built.
        return new QCheckBox(container);
    case ControlKind::PushButton: {
        auto* button = new QPushButton(toQString(layout.content), container);
        button->setAutoDefault(false);
        return button;
    }
    case ControlKind::ReelSlot: {
        auto* slot = new QLabel(container);
        slot->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        slot->setLineWidth(2);
        slot->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return slot;
    }
    case ControlKind::Image: return new ImageControl(container);
    case ControlKind::Window: break;
    }
    qFatal("The window's layout places a second window, %s", std::string(layout.name).c_str());
}

void setUpControl(QWidget& widget, const ControlLayout& layout)
{
    widget.setObjectName(toQString(layout.name));
    widget.setGeometry(pixelRect(layout.place));
    applyColours(widget, layout.colours);
    if (layout.font != nullptr) {
        widget.setFont(fontOf(*layout.font));
    }
    widget.setFocusPolicy(layout.tabIndex == kNoTab ? Qt::NoFocus : Qt::StrongFocus);
    if (!layout.spoken.name.empty()) {
        widget.setAccessibleName(toQString(layout.spoken.name));
        const bool isLabel = layout.kind == ControlKind::Label;
        widget.setAccessibleDescription(toQString(isLabel ? layout.content : layout.spoken.description));
    }
    if (auto* image = qobject_cast<ImageControl*>(&widget)) {
        // A hidden image is decoded only if it is ever shown with this picture.
        if (layout.shownAtStart) {
            image->setPicture(builtInPicture(toQString(layout.content), image->devicePixelRatio()));
        } else {
            image->setPictureOnFirstShow([image, content = layout.content] {
                return builtInPicture(toQString(content), image->devicePixelRatio());
            });
        }
    }
    if (!layout.shownAtStart) {
        widget.hide();
    }
}

// The faces on show at start, one decoded picture shared by the five reels. A slot hidden at
// start takes its built-in face only if it is ever shown with its file unreadable: every
// frame reads the face file, so most runs never need the other five decoded.
void giveReelsTheirFaces(const WindowControls& controls, qreal devicePixelRatio)
{
    std::map<Face, QPixmap> shownAtStart;
    for (const auto& reel : controls.reelSlots) {
        for (int slot = 1; slot <= kFaceCount; ++slot) {
            QLabel& label = *reel[static_cast<std::size_t>(slot - 1)];
            if (label.isHidden()) {
                continue;
            }
            const Face face = *faceOfSlot(slot);
            auto [picture, isNew] = shownAtStart.try_emplace(face);
            if (isNew) {
                picture->second = builtInFacePicture(face, devicePixelRatio);
            }
            label.setPixmap(picture->second);
        }
    }
}

// The first control in tab order.
QWidget* setTabOrder(const std::map<int, QWidget*>& byTabIndex)
{
    QWidget* previous = nullptr;
    for (const auto& [tabIndex, widget] : byTabIndex) {
        if (previous != nullptr) {
            QWidget::setTabOrder(previous, widget);
        }
        previous = widget;
    }
    return byTabIndex.empty() ? nullptr : byTabIndex.begin()->second;
}

// An item of the window's one menu and the control it is to the window.
struct MenuItem {
    const char* name;
    const char* text;  // UTF-8
    std::optional<Qt::Key> shortcut;
    bool checkable;
    QAction* WindowControls::*control;
};

// The layout's own two items keep their order and stand without a key; between them, every
// command the window has a key for, so a player who never reads the help still finds it, and
// Exit stays last, as on every desktop.
constexpr MenuItem kMenuItems[] = {
    {"MnuPaytable", "Paytable", std::nullopt, false, &WindowControls::showPayTable},
    {"MnuSession", "Session meters\u2026", kSessionViewKey, false, &WindowControls::showSession},
    {"MnuSound", "Sound", kSoundKey, true, &WindowControls::switchSound},
    {"MnuEnd", "Exit", std::nullopt, false, &WindowControls::exit},
};

void addMenuItems(QMenu& menu, WindowControls& controls)
{
    for (const MenuItem& item : kMenuItems) {
        QAction* action = menu.addAction(QString::fromUtf8(item.text));
        action->setObjectName(QString::fromLatin1(item.name));
        if (item.shortcut) {
            action->setShortcut(*item.shortcut);
        }
        action->setCheckable(item.checkable);
        controls.*item.control = action;
    }
}

void placeWindow(QMainWindow& window, const ControlLayout& layout)
{
    window.setObjectName(toQString(layout.name));
    window.setWindowTitle(toQString(layout.content));
    // The client area lies below the menu bar; its corner is what the layout places.
    const QRect client = pixelRect(layout.place);
    const int menuHeight = window.menuBar()->sizeHint().height();
    window.setGeometry(client.adjusted(0, -menuHeight, 0, 0));
}

}  // namespace

WindowControls buildLayout(QMainWindow& window)
{
    initBuiltinPictures();
    // Every control that names no font, and the menu, inherit this one.
    window.setFont(fontOf(kDialogFont));
    window.setMenuBar(new PlainTitleMenuBar(&window));
    auto* client = new QWidget(&window);
    window.setCentralWidget(client);
    const ControlLayout& windowLayout = kLayout.front();
    applyColours(*client, windowLayout.colours);
    BuiltControls built{{windowLayout.name, client}};
    std::map<int, QWidget*> byTabIndex;
    for (const ControlLayout& layout : std::span(kLayout).subspan(1)) {
        QWidget* widget = createControl(layout, builtControl<QWidget>(built, layout.container));
        setUpControl(*widget, layout);
        built.emplace(layout.name, widget);
        if (layout.tabIndex != kNoTab) {
            byTabIndex.emplace(layout.tabIndex, widget);
        }
    }

    WindowControls controls;
    for (std::size_t index = 0; index < kMoneyButtons.size(); ++index) {
        QCheckBox* box = builtControl<QCheckBox>(built, kMoneyButtonNames[index]);
        box->setText(toQString(kMoneyButtons[index].caption));
        controls.moneyButtons[index] = box;
    }
    for (std::size_t index = 0; index < kCounters.size(); ++index) {
        controls.counters[index] = builtControl<QLabel>(built, kCounterNames[index]);
    }
    for (std::size_t reel = 0; reel < kReelSlotNames.size(); ++reel) {
        for (std::size_t slot = 0; slot < kReelSlotNames[reel].size(); ++slot) {
            controls.reelSlots[reel][slot] = builtControl<QLabel>(built, kReelSlotNames[reel][slot]);
        }
    }
    controls.payTable = builtControl<ImageControl>(built, kPayTableName);
    controls.pricePanel = builtControl<QFrame>(built, kPricePanelName);
    controls.playButton = builtControl<QPushButton>(built, kPlayButtonName);

    // The blank after the ampersand is the title's access key.
    QMenu* menu = window.menuBar()->addMenu(QStringLiteral("& Menu"));
    menu->setObjectName(QStringLiteral("MnuExit"));
    addMenuItems(*menu, controls);

    giveReelsTheirFaces(controls, window.devicePixelRatio());
    describeControls(controls);
    controls.firstInTabOrder = setTabOrder(byTabIndex);
    // The menu bar is there now, so its height is known.
    placeWindow(window, windowLayout);
    return controls;
}

}  // namespace vex
