// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <QMenuBar>
#include <QStyleOptionMenuItem>

namespace vex {

// Draws its titles without the access key's underline, whatever the style. The title keeps its
// access key: "& Menu" still opens with Alt+Space, but a blank underlined reads as "_Menu".
class PlainTitleMenuBar final : public QMenuBar {
public:
    using QMenuBar::QMenuBar;

protected:
    void initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const override
    {
        QMenuBar::initStyleOption(option, action);
        option->text = withoutAccessKeyMark(option->text);
    }

private:
    // The style draws the text as a title: a lone "&" marks the access key, "&&" is an ampersand.
    static QString withoutAccessKeyMark(const QString& title)
    {
        QString plain;
        for (qsizetype i = 0; i < title.size(); ++i) {
            if (title[i] != u'&') {
                plain += title[i];
            } else if (i + 1 < title.size() && title[i + 1] == u'&') {
                plain += u"&&";
                ++i;
            }
        }
        return plain;
    }
};

}  // namespace vex
