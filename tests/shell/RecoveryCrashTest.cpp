// A program killed while a drawing is open in the editor: the next start
// offers the work it kept for recovery, the recovered project is the one
// the killed program had, and the user's file was never touched.
#include "shell/TF_Control2.h"

#include "RecoveryScript.h"
#include "ScriptedUi.h"
#include "TestHome.h"
#include "cli/CliRun.h"
#include "platform/Captions.h"
#include "project/VEKFile.h"
#include "shell/StartUp.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>

#include <gtest/gtest.h>

#include <csignal>

namespace {

class RecoveryCrash : public ::testing::Test {
protected:
    RecoveryCrash()
    {
        SetUpDataHome();
        manager = std::make_unique<TF_Control2>();
    }
    ~RecoveryCrash() override
    {
        EXPECT_TRUE(ui.allAnswersUsed());
        manager.reset();
        CaptionState::current() = {};
    }

    QString drawing(const QString& name) const { return home.path() + "Drawings/" + name; }

    // The project's summary as the command-line tool prints it, without the
    // time it was saved at.
    QJsonObject infoOf(const QString& file)
    {
        const CliRun info = runCli({"info", file}, home.path());
        EXPECT_EQ(info.exitCode, 0) << info.err.toStdString();
        QJsonObject o = QJsonDocument::fromJson(info.out).object();
        EXPECT_FALSE(o.isEmpty()) << info.out.toStdString();
        o.remove("saved");
        return o;
    }

    // Runs the program that draws, autosaves and waits; kills it with
    // SIGKILL once it said it autosaved. The recovery file it named.
    QString runAndKill(const QStringList& args)
    {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QStringLiteral(HORTIPLAN_RECOVERY_CHILD), args);
        EXPECT_TRUE(child.waitForStarted(30000));
        QByteArray said;
        while (!said.contains('\n') && child.state() == QProcess::Running)
            if (child.waitForReadyRead(60000))
                said += child.readAllStandardOutput();
            else
                break;
        EXPECT_TRUE(said.startsWith("autosaved ")) << said.toStdString();
        if (child.state() == QProcess::Running)
            ::kill(pid_t(child.processId()), SIGKILL);
        EXPECT_TRUE(child.waitForFinished(30000));
        EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
        return QString::fromLocal8Bit(said.mid(10).trimmed());
    }

    QStringList recoveryFiles() const
    {
        return QDir(home.path() + "Recovery").entryList({"*.vek", "*.json"}, QDir::Files);
    }

    TestHome home;
    ScriptedUi ui;
    std::unique_ptr<TF_Control2> manager;
};

TEST_F(RecoveryCrash, AKilledProgramsDrawingIsRecoveredAsItWasAndTheSavedFileIsUntouched)
{
    // The user's project: a drawing of three objects, saved.
    const QString job = drawing("job.vek");
    manager->New();
    manager->ED_Project->setText("Smith Garden");
    manager->ED_Date->setText("24/06/2026");
    recoveryscript::ScriptPaper(ui);
    recoveryscript::ScriptEditor(ui, 0, 3, [&](TF_Draw2& w) { recoveryscript::CloseEditor(ui, w); });
    manager->BitBtn1->click();
    ui.chooseFile(job);
    manager->Save();
    ui.answer(MsgResult::No);
    manager->Close();
    const QByteArray saved = readFile(job);
    ASSERT_FALSE(saved.isEmpty());

    // What the killed program will have: the same project with five more
    // objects drawn, saved here under another name by the ordinary save.
    const QString expected = drawing("expected.vek");
    manager->OpenFile(job);
    recoveryscript::ScriptEditor(ui, 3, 5, [&](TF_Draw2& w) { recoveryscript::CloseEditor(ui, w); });
    manager->BitBtn1->click();
    ui.chooseFile(expected);
    manager->SaveAs();
    ui.answer(MsgResult::No);
    manager->Close();
    EXPECT_TRUE(recoveryFiles().isEmpty()) << recoveryFiles().join(' ').toStdString();

    const QString kept = runAndKill({"open", job, "3", "5"});
    EXPECT_TRUE(QFile::exists(kept)) << kept.toStdString();
    EXPECT_EQ(readFile(job), saved);

    // The next start.
    manager = std::make_unique<TF_Control2>();
    ui.chooseAnswer("Recover");
    manager->OfferRecovery();
    ASSERT_EQ(ui.choices.size(), 1u);
    const QString question = ui.choices[0].text;
    EXPECT_TRUE(question.contains(QDir::toNativeSeparators(job))) << question.toStdString();
    EXPECT_TRUE(question.contains("Last saved: ")) << question.toStdString();
    EXPECT_TRUE(question.contains("Last recovered: ")) << question.toStdString();
    EXPECT_EQ(ui.choices[0].answers, QStringList({"Recover", "Open the saved version", "Discard"}));
    ASSERT_NE(manager->project(), nullptr);
    EXPECT_EQ(manager->project()->FileName(), job);
    EXPECT_TRUE(manager->project()->Changed);
    EXPECT_EQ(manager->ED_Project->text(), "Smith Garden");
    EXPECT_EQ(readFile(job), saved);

    const QString recovered = drawing("recovered.vek");
    ui.chooseFile(recovered);
    manager->SaveAs();
    EXPECT_EQ(infoOf(recovered), infoOf(expected));
    EXPECT_EQ(readFile(job), saved);
    // Saved: nothing is left to recover.
    EXPECT_TRUE(recoveryFiles().isEmpty()) << recoveryFiles().join(' ').toStdString();
}

TEST_F(RecoveryCrash, AProjectThatWasNeverSavedIsRecoveredAsAnUnnamedChangedProject)
{
    const QString expected = drawing("expected.vek");
    manager->New();
    manager->ED_Project->setText("Jones Patio");
    manager->ED_Date->setText("24/06/2026");
    recoveryscript::ScriptPaper(ui);
    recoveryscript::ScriptEditor(ui, 10, 6, [&](TF_Draw2& w) { recoveryscript::CloseEditor(ui, w); });
    manager->BitBtn1->click();
    ui.chooseFile(expected);
    manager->Save();
    ui.answer(MsgResult::No);
    manager->Close();

    runAndKill({"new", "Jones Patio", "10", "6"});

    manager = std::make_unique<TF_Control2>();
    ui.chooseAnswer("Recover");
    manager->OfferRecovery();
    ASSERT_EQ(ui.choices.size(), 1u);
    EXPECT_TRUE(ui.choices[0].text.contains("never saved")) << ui.choices[0].text.toStdString();
    EXPECT_TRUE(ui.choices[0].text.contains("Jones Patio")) << ui.choices[0].text.toStdString();
    // There is no saved version to open.
    EXPECT_EQ(ui.choices[0].answers, QStringList({"Recover", "Discard"}));
    ASSERT_NE(manager->project(), nullptr);
    EXPECT_TRUE(manager->project()->FileName().isEmpty());
    EXPECT_TRUE(manager->project()->Changed);

    // Save asks for a name, as for any project never saved.
    const QString recovered = drawing("recovered.vek");
    ui.chooseFile(recovered);
    manager->Save();
    EXPECT_EQ(infoOf(recovered), infoOf(expected));
    EXPECT_TRUE(recoveryFiles().isEmpty()) << recoveryFiles().join(' ').toStdString();
}

} // namespace
