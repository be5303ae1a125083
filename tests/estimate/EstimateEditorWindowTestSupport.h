/*
 * Each test gets a new sample database under the test home, opens the window on a stream held in
 * memory, then reads or changes controls found by object name. open() has to run before the
 * helpers that work the controls, since they reach through w. An ASSERT that fails in a helper
 * ends only that helper; the test that called it goes on.
 */
#pragma once
// Drives the estimate window in the tests: a sample price database, the
// window opened on an estimate stream, and helpers that work its controls
// by object name as a user would.

#include "EstimateTestSupport.h"
#include "ScriptedUi.h"
#include "TestHome.h"
#include "drawing/model/NumberText.h"
#include "estimate/EstimateDatabase.h"
#include "estimate/ui/TF_Estimate.h"
#include "platform/Stream.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <memory>

class EstimateWindow : public ConstantsGuard {
protected:
    EstimateWindow()
    {
        dbDir = home.path() + "EstimateDB/";
        QDir().mkpath(dbDir);
        EXPECT_EQ(CreateEstimateDatabase(dbDir), DatabaseCreation::Created);
    }
    ~EstimateWindow() override
    {
        // Members are destroyed after this body, so the window still exists here and answers used
        // while it is deleted come too late to count.
        EXPECT_TRUE(ui.allAnswersUsed());
        EXPECT_EQ(ui.busyDepth, 0);
    }

    void open(const QByteArray& bytes = {}, const TraceBlock& trace = {}, const LabelList& labels = {},
              const QString& directory = {})
    {
        stream = MemoryStream(bytes);
        // On a second open() the new window is built before the old one is deleted.
        w = std::make_unique<TF_Estimate>(directory.isEmpty() ? dbDir : directory);
        ASSERT_TRUE(w->Open(labels, stream, trace, "Job"));
    }

    template <class T>
    T* find(const QString& name) const
    {
        T* c = w->findChild<T*>(name);
        EXPECT_NE(c, nullptr) << name.toStdString();
        return c;
    }
    QString text(const QString& name) const
    {
        // Asks for the combo directly, because find() would record a failure for a name that
        // belongs to an edit.
        if (auto* c = w->findChild<QComboBox*>(name))
            return c->currentText();
        QLineEdit* e = find<QLineEdit>(name);
        return e ? e->text() : QString();
    }
    void click(const QString& name) const
    {
        if (QPushButton* b = find<QPushButton>(name))
            b->click();
    }
    // Types into an edit and leaves it.
    void type(const QString& name, const QString& value) const
    {
        QLineEdit* e = find<QLineEdit>(name);
        ASSERT_NE(e, nullptr);
        // setText would also change a read-only edit, so a locked field has to be caught here.
        ASSERT_FALSE(e->isReadOnly()) << name.toStdString();
        e->setText(value);
        // setText does not emit this signal, so it is sent by hand once the new text is in place.
        Q_EMIT e->editingFinished();
    }
    void check(const QString& name, bool on) const
    {
        if (QCheckBox* c = find<QCheckBox>(name))
            c->setChecked(on);
    }
    // Opens the combo's list (filled from the price table) and picks the entry.
    void choose(const QString& name, const QString& entry) const
    {
        QComboBox* c = find<QComboBox>(name);
        ASSERT_NE(c, nullptr);
        w->LoadLookupList(c);
        const int i = c->findText(entry);
        ASSERT_GE(i, 0) << entry.toStdString() << " not in " << name.toStdString();
        c->setCurrentIndex(i);
    }
    // "New", the category, "OK".
    void newRecord(int code) const
    {
        click("BBUT_New");
        ASSERT_EQ(w->CurrentPageName(), QString("Category"));
        QComboBox* chooser = find<QComboBox>("CB_Category");
        // ChooserCode turns a list position into a category code. If no position matches, the
        // current entry stays and OK confirms that one.
        for (int i = 0; i < chooser->count(); ++i)
            if (ChooserCode(i) == code)
                chooser->setCurrentIndex(i);
        click("BitBtn3");
    }
    static QString money(long double v) { return FormatReal(v); }

    // Members go from the bottom up: the window is deleted before its stream and the scripted
    // answers.
    TestHome home;
    QString dbDir;
    ScriptedUi ui;
    MemoryStream stream;
    std::unique_ptr<TF_Estimate> w;
};
