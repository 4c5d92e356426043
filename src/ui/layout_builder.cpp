// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "layout_builder.h"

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

#include <algorithm>
#include <array>
#include <map>
#include <utility>

#include "accessible_text.h"
#include "image_control.h"
#include "machine/credits.h"
#include "picture_file.h"
#include "qt_helpers.h"
#include "plain_title_menu_bar.h"
#include "rules/faces.h"
#include "window_layout.h"

// At file scope: the resource initialiser is declared in the global namespace.
static void initBuiltinPictures() { Q_INIT_RESOURCE(builtin_pictures); }

namespace vex {

namespace {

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

std::string_view moneyCaption(std::string_view control)
{
    const auto index = std::ranges::find(kMoneyButtonControls, control) - kMoneyButtonControls.begin();
    return kMoneyButtons[static_cast<std::size_t>(index)].caption;
}

// Decoded as the format its content names: a picture given by name alone would have Qt load
// every image-format plugin to find the one that reads it.
QPixmap builtInPicture(std::string_view resource)
{
    auto picture = readPictureFile(toQString(resource));
    return picture ? QPixmap::fromImage(std::move(*picture)) : QPixmap();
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
        return new QCheckBox(toQString(moneyCaption(layout.name)), container);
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
    case ControlKind::Image:
        return new ImageControl(container);
    case ControlKind::Window:
    case ControlKind::MenuTitle:
    case ControlKind::MenuItem:
        break;
    }
    return nullptr;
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
    if (auto* image = qobject_cast<ImageControl*>(&widget)) {
        // A hidden image is decoded only if it is ever shown with this picture.
        if (layout.shownAtStart) {
            image->setPicture(builtInPicture(layout.content));
        } else {
            image->setPictureOnFirstShow([content = layout.content] { return builtInPicture(content); });
        }
    }
    if (!layout.shownAtStart) {
        widget.hide();
    }
}

// Six decoded pictures shared by the five reels.
void giveReelsTheirFaces(const QWidget& client)
{
    std::array<QPixmap, kFaceCount> faces;
    for (const FaceInfo& face : kFaces) {
        faces[static_cast<std::size_t>(face.face)] = builtInPicture(":/builtin/" + std::string(face.pictureFile));
    }
    for (int reel = 1; reel <= kReelCount; ++reel) {
        for (int slot = 1; slot <= kFaceCount; ++slot) {
            auto* slotLabel = control<QLabel>(client, reelSlotName(reel, slot));
            slotLabel->setPixmap(faces[static_cast<std::size_t>(*faceOfSlot(slot))]);
        }
    }
}

void setTabOrder(const std::map<int, QWidget*>& byTabIndex)
{
    QWidget* previous = nullptr;
    for (const auto& [tabIndex, widget] : byTabIndex) {
        if (previous != nullptr) {
            QWidget::setTabOrder(previous, widget);
        }
        previous = widget;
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

void buildLayout(QMainWindow& window)
{
    initBuiltinPictures();
    // Every control that names no font, and the menu, inherit this one.
    window.setFont(fontOf(kDialogFont));
    window.setMenuBar(new PlainTitleMenuBar(&window));
    auto* client = new QWidget(&window);
    window.setCentralWidget(client);
    std::map<std::string_view, QWidget*> containers;
    std::map<std::string_view, QMenu*> menus;
    std::map<int, QWidget*> byTabIndex;
    for (const ControlLayout& layout : kLayout) {
        switch (layout.kind) {
        case ControlKind::Window:
            containers[layout.name] = client;
            applyColours(*client, layout.colours);
            break;
        case ControlKind::MenuTitle:
            menus[layout.name] = window.menuBar()->addMenu(toQString(layout.content));
            menus[layout.name]->setObjectName(toQString(layout.name));
            break;
        case ControlKind::MenuItem:
            menus[layout.container]->addAction(toQString(layout.content))->setObjectName(toQString(layout.name));
            break;
        default: {
            QWidget* widget = createControl(layout, containers[layout.container]);
            setUpControl(*widget, layout);
            containers[layout.name] = widget;
            if (layout.tabIndex != kNoTab) {
                byTabIndex.emplace(layout.tabIndex, widget);
            }
        }
        }
    }
    giveReelsTheirFaces(*client);
    describeControls(*client);
    setTabOrder(byTabIndex);
    // The menu bar is there now, so its height is known.
    placeWindow(window, layoutOf(kWindowName));
}

}  // namespace vex
