// Opening a project named on the command line.
#include "shell/TF_Control2.h"

#include "ScriptedUi.h"
#include "TestHome.h"
#include "estimate/EstimateConstants.h"
#include "platform/Captions.h"
#include "project/VEKFile.h"
#include "settings/DrawSetup.h"
#include "shell/StartUp.h"
#include "support/TestFiles.h"

#include <QFile>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

// Each test starts with one empty manager in a home of its own and scripts the user's side through
// ui: answers and file choices are queued first, then the manager is called. The manager is
// declared last because it works on the state that the members above it set up and restore.
class OpenFile : public ::testing::Test {
protected:
    OpenFile()
    {
        SetUpDataHome();
        manager = std::make_unique<TF_Control2>();
    }

    ~OpenFile() override
    {
        // Both checks run while the manager still exists. An answer left in the queue means that a
        // question the test expected was not asked.
        EXPECT_EQ(ui.busyDepth, 0) << "the hourglass was not restored";
        EXPECT_TRUE(ui.allAnswersUsed());
        manager.reset();
    }

    QString path(const QString& name) const { return home.path() + "Drawings/" + name; }

    // Leaves a saved file on disk and the manager empty again, by way of New, Save and Close. The
    // ASSERT ends only this helper, so a test goes on even if the project stayed open.
    void saveProject(const QString& name, const QString& project, const QString& title)
    {
        manager->New();
        manager->ED_Project->setText(project);
        manager->ED_DrawingTitle->setText(title);
        ui.chooseFile(path(name));
        manager->Save();
        ui.answer(MsgResult::No);
        manager->Close();
        ASSERT_EQ(manager->project(), nullptr);
        // Drops the messages of the set-up, so that a test can compare the whole list with what it
        // caused itself.
        ui.messages.clear();
    }

    void expectNoProject() const
    {
        EXPECT_EQ(manager->project(), nullptr);
        EXPECT_TRUE(manager->PAN_BackDrop->isHidden());
        EXPECT_FALSE(manager->Save1->isEnabled());
        EXPECT_TRUE(manager->ED_Project->text().isEmpty());
        EXPECT_EQ(manager->windowTitle(), QString("Hortiplan - VEK Manager"));
    }

    TestHome home;
    ScriptedUi ui;
    ScopedCaptionState captions;
    ScopedDrawSetup drawSetup;
    ScopedEstimateConstants constants;
    std::unique_ptr<TF_Control2> manager;
};

TEST_F(OpenFile, OpensTheNamedProjectWithoutTheDialog)
{
    saveProject("garden.vek", "Smith garden", "Front yard");
    // The save dialog of saveProject is already in the list, so the test compares counts instead
    // of expecting zero.
    const size_t dialogsBefore = ui.fileDialogs.size();

    manager->OpenFile(path("garden.vek"));
    ASSERT_NE(manager->project(), nullptr);
    EXPECT_EQ(ui.fileDialogs.size(), dialogsBefore);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(manager->project()->FileName(), path("garden.vek"));
    EXPECT_FALSE(manager->PAN_BackDrop->isHidden());
    EXPECT_TRUE(manager->Save1->isEnabled());
    EXPECT_EQ(manager->ED_Project->text(), QString("Smith garden"));
    EXPECT_EQ(manager->ED_DrawingTitle->text(), QString("Front yard"));
    EXPECT_EQ(manager->windowTitle(), QString("Hortiplan - VEK Manager  -  Smith garden  -  Front yard"));
}

TEST_F(OpenFile, DamagedOrMissingFileLeavesTheManagerEmpty)
{
    saveProject("good.vek", "P", "T");
    QByteArray cut = readFile(path("good.vek"));
    cut.chop(10);  // the closing magic is gone
    struct Case {
        const char* name;
        // QByteArray("") is empty but not null, so empty.vek is written with zero bytes, while
        // QByteArray() is null and missing.vek is not written.
        QByteArray bytes;  // null: no file at all
        QString message;
    } cases[] = {
        {"text.vek", "this is not a project file", "Invalid File format"},
        {"empty.vek", QByteArray(""), "Invalid File format"},
        {"cut.vek", cut, "Invalid File format"},
        {"missing.vek", QByteArray(), "The file \"" + path("missing.vek") + "\" does not exist."},
    };
    for (const Case& c : cases) {
        ui.messages.clear();
        if (!c.bytes.isNull()) {
            ASSERT_TRUE(writeFile(path(c.name), c.bytes));
        }
        manager->OpenFile(path(c.name));
        // Comparing the whole list also catches a second message for the same failure.
        EXPECT_EQ(ui.messageTexts(), QStringList{c.message}) << c.name;
        ASSERT_FALSE(ui.messages.empty());
        EXPECT_EQ(ui.messages.back().icon, MsgIcon::Error) << c.name;
        // The cases share one manager, so each failure must also leave it fit for the next
        // OpenFile.
        expectNoProject();
    }
}

TEST_F(OpenFile, AsksToSaveTheOpenProjectFirst)
{
    saveProject("other.vek", "Other", "O");
    manager->New();
    manager->ED_Project->setText("Unsaved work");

    // Cancel gives up the opening: the unsaved project and its text stay as they were.
    ui.answer(MsgResult::Cancel);
    manager->OpenFile(path("other.vek"));
    EXPECT_EQ(ui.messageTexts(), QStringList{"Save File?"});
    ASSERT_NE(manager->project(), nullptr);
    EXPECT_EQ(manager->ED_Project->text(), QString("Unsaved work"));

    // No drops the unsaved text and lets the same call go on to the named file.
    ui.answer(MsgResult::No);
    manager->OpenFile(path("other.vek"));
    ASSERT_NE(manager->project(), nullptr);
    EXPECT_EQ(manager->ED_Project->text(), QString("Other"));
}

} // namespace
