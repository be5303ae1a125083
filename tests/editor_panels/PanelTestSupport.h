#pragma once
// The option panels made as the editor makes them, on one owner widget, with
// the option values they edit.

#include "editor/ToolOptions.h"
#include "editor/panels/OL_SubFormControl.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QWidget>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace paneltest {

struct Panels {
    ToolOptions options;
    std::unique_ptr<QWidget> owner = std::make_unique<QWidget>();
    QWidget* host = new QWidget(owner.get());  // the editor's option area
    OL_SubFormControl control{options};

    Panels()
    {
        control.CreatePanels(owner.get());
        owner->resize(800, 200);
        host->setGeometry(100, 0, 600, 120);
        owner->show();
    }

    // Shows the numbered panel in the option area, laid out as the user sees it.
    QWidget* show(int number)
    {
        control.Show(number, host);
        return control.CurrentPanel();
    }

    // The named control of a numbered panel.
    template <class T>
    T* find(int panel, const char* name) const
    {
        QWidget* p = control.Panel(panel);
        EXPECT_NE(p, nullptr) << "panel " << panel;
        T* c = p ? p->findChild<T*>(name) : nullptr;
        EXPECT_NE(c, nullptr) << name << " in panel " << panel;
        return c;
    }
};

// A left click near the left end of the widget (where a check box or radio
// button has its indicator), as the user makes it.
inline void click(QWidget* w)
{
    const QPointF at(std::min(w->width() / 2, 8), w->height() / 2);
    const QPointF global = w->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

// One key pressed and released in the widget.
inline void key(QWidget* w, int code, const QString& text = QString())
{
    QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier, text);
    QApplication::sendEvent(w, &release);
}

// Typed character by character.
inline void type(QWidget* w, const QString& text)
{
    for (QChar c : text)
        key(w, c.toUpper().unicode(), QString(c));
}

// Whether the panel shows a label with exactly this text.
inline bool hasLabel(const QWidget& panel, const QString& text)
{
    for (const QLabel* l : panel.findChildren<QLabel*>())
        if (l->text() == text)
            return true;
    return false;
}

} // namespace paneltest
