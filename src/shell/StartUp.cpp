#include "shell/StartUp.h"

#include "drawing/model/BlockFiles.h"

#include "estimate/EstimateConstants.h"
#include "estimate/EstimateDatabase.h"
#include "platform/Captions.h"
#include "platform/Ui.h"
#include "platform/DataHome.h"
#include "platform/ui/QtUi.h"
#include "settings/DataHomeSeed.h"
#include "settings/DataHomeSetup.h"
#include "settings/Palette.h"
#include "settings/PlantPriceMap.h"
#include "settings/ProgramSettings.h"
#include "settings/ui/ShowSettingsMessages.h"
#include "shell/HelpTexts.h"
#include "shell/SampleProject.h"
#include "shell/TF_Control2.h"
#include "shell/TF_Splash.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScreen>

QStringList ScreenProblems(QSize screen, int depth)
{
    // Both checks run, so both messages can appear.
    QStringList out;
    // Exactly 800 x 600 passes. One dimension below its limit is enough to fail, so 1024 x 599 is
    // refused.
    if (screen.width() < 800 || screen.height() < 600)
        out << "Minimum Screen Setting : 800 x 600 (pixels)";
    if (depth != 8 && depth != 16 && depth != 24 && depth != 32)
        out << "8 Bit, 16 Bit, 24 Bit or 32 Bit Colour Format Required";
    return out;
}

void SetUpDataHome(const QString& installedData)
{
    // The constants file is written only for a new data home: one that goes
    // missing later is reported when it is loaded, not silently replaced.
    const bool fresh = !QDir(datahome::sub("Setup")).exists();
    if (fresh && !installedData.isEmpty())
        ShowSettingsMessages(SeedDataHome(installedData, datahome::root()));
    ShowSettingsMessages(EnsureDataHome());
    if (fresh) {
        if (const ConstantsFileResult constants = EnsureDefaultConstantsFile(ConstantsFilePath(datahome::sub("Setup")));
            !constants.ok)
            Ui::current().message(constants.message, MsgIcon::Error, MsgButtons::Ok);
        // A new installation starts with a garden palette instead of grey cells.
        if (!QFile::exists(PaletteFilePath(datahome::sub("Draw-cfg"))))
            ShowSettingsMessages(Palette::Starter().Save(datahome::sub("Draw-cfg")));
        QString error;
        if (CreateEstimateDatabase(datahome::sub("EstimateDB"), &error) == DatabaseCreation::Failed)
            Ui::current().message("The price database could not be created:\n" + error, MsgIcon::Error,
                                  MsgButtons::Ok);
        // The title, logo, label list and notice blocks of the Insert menu.
        for (const QString& problem : blockfiles::WriteMissing(datahome::sub("Ido")))
            Ui::current().message(problem, MsgIcon::Error, MsgButtons::Ok);
        // A real plan, estimate and report to look at before the first job,
        // and its plant symbols priced, so that the schedule and "From Plan"
        // have something to show at once.
        const QString plantPrices = O_PlantPriceMap::PathIn(datahome::root());
        ShowSettingsMessages(EnsureSamplePlantPrices(plantPrices, datahome::sub("EstimateDB")));
        ShowSettingsMessages(EnsureSampleProject(datahome::sub("Drawings"), datahome::sub("EstimateDB"),
                                                 ConstantsFilePath(datahome::sub("Setup")), plantPrices));
    }
    for (const QString& problem : InstallHelpTexts(datahome::sub("help")))
        Ui::current().message(problem, MsgIcon::Error, MsgButtons::Ok);
}

int RunProgram(const QString& projectFile)
{
    QApplication::setApplicationDisplayName("VEK");
    QtUi ui;
    Ui* previous = Ui::install(&ui);

    SetUpDataHome(InstalledDataDir(QCoreApplication::applicationDirPath()));
    CaptionState::current().ownerName = programsettings::ownerName();

    int status = 0;
    {
        TF_Control2 manager;
        {
            TF_Splash splash(CaptionState::current().ownerName);
            ui.runModal(splash);
        }
        QScreen* screen = manager.screen();
        const QStringList problems =
            ScreenProblems(screen ? screen->geometry().size() : QSize(), screen ? screen->depth() : 0);
        for (const QString& p : problems)
            ui.message(p, MsgIcon::Error, MsgButtons::Ok, nullptr);
        if (problems.isEmpty()) {
            manager.UpdateCaption();
            manager.showMaximized();
            // Work left by a crash comes first: it is offered before anything else is opened.
            manager.OfferRecovery();
            if (!projectFile.isEmpty())
                manager.OpenFile(projectFile);
            status = QApplication::exec();
        } else {
            status = 1;
        }
    }
    Ui::install(previous);
    return status;
}
