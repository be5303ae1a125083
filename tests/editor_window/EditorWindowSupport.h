/*
 * Opens a real editor window on a 400 x 300 plan for each test and closes it again afterwards.
 * Tests click tool buttons, trigger menu actions by object name and send mouse events in plan
 * coordinates, which are mapped to the view first. Answers for dialogs are queued in the scripted
 * interface before the action that needs them. Closing the window also checks that no busy state
 * is left open and that each queued answer was used.
 */
#pragma once
// The drawing editor window on a fresh data home, driven the way a user
// drives it: tool buttons clicked, mouse events on the plan, menu actions.

#include "ScriptedUi.h"
#include "TestHome.h"
#include "drawing/model/DrawItemList.h"
#include "editor/ui/PlanView.h"
#include "editor/ui/TF_Draw2.h"
#include "platform/Bitmap.h"
#include "settings/DataHomeSetup.h"
#include "settings/DrawSetup.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QToolButton>
#include <gtest/gtest.h>

class EditorWindowTest : public ::testing::Test {
public:
    EditorWindowTest()
    {
        EnsureDataHome();
        Bitmap start(400, 300, pixfmt::Bits16);
        editor = std::make_unique<TF_Draw2>(&start);
        editor->resize(1100, 760);
        editor->show();
        QApplication::processEvents();
    }
    ~EditorWindowTest() override
    {
        // Without this, closing the window could ask a question that no test has queued an answer
        // for.
        editor->AskOnClose = false;
        // Closed before the checks, so that they cover the closing as well.
        editor.reset();
        EXPECT_EQ(ui.busyDepth, 0);
        EXPECT_TRUE(ui.allAnswersUsed());
    }

    PlanView& view() { return *editor->findChild<PlanView*>("IM_Plan"); }
    OL_DrawItemList& objects() { return editor->Objects(); }

    void tool(const char* buttonName)
    {
        auto* b = editor->findChild<QToolButton*>(buttonName);
        // A fatal assertion leaves only this helper; the calling test goes on.
        ASSERT_NE(b, nullptr) << buttonName;
        b->click();
    }
    void trigger(const char* actionName)
    {
        auto* a = editor->findChild<QAction*>(actionName);
        ASSERT_NE(a, nullptr) << actionName;
        a->trigger();
    }

    // Plan points go in through the view's mapping, at whatever zoom and scroll.
    void send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held,
              Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget& w = view();
        const QPoint inView = view().transform().ToView(at);
        QMouseEvent e(type, QPointF(inView), w.mapToGlobal(QPointF(inView)), button, held, mods);
        QApplication::sendEvent(&w, &e);
    }
    void press(QPoint at, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        send(QEvent::MouseButtonPress, at, b, b, mods);
    }
    void moveHeld(QPoint at, Qt::MouseButtons held = Qt::LeftButton, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        send(QEvent::MouseMove, at, Qt::NoButton, held, mods);
    }
    void release(QPoint at, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        send(QEvent::MouseButtonRelease, at, b, Qt::NoButton, mods);
    }
    void click(QPoint at, Qt::MouseButton b = Qt::LeftButton)
    {
        press(at, b);
        release(at, b);
    }
    // Press, a few moves with the left button held, release.
    void drag(QPoint from, QPoint to, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        press(from, Qt::LeftButton, mods);
        // Quarter steps, the last landing on the end point: from x = 20 to 200 the moves are at
        // 65, 110, 155 and 200.
        for (int step = 1; step <= 4; ++step)
            moveHeld(from + (to - from) * step / 4, Qt::LeftButton, mods);
        release(to, Qt::LeftButton, mods);
    }

    TestHome home;
    ScriptedUi ui;
    ScopedDrawSetup setup;
    // Declared last, so the members above exist before the window and outlive it.
    std::unique_ptr<TF_Draw2> editor;
};
