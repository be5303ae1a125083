// The manager's autosave and the recovery offered after a crash: the open
// project's unsaved state goes to its entry of the recovery folder every
// few minutes; a start after a crash offers what was left there.
#include "shell/TF_Control2.h"

#include "platform/Captions.h"
#include "platform/Stream.h"
#include "platform/Ui.h"
#include "project/ComponentState.h"
#include "project/DrawingHeader.h"
#include "project/ProjectLock.h"
#include "project/VEKFile.h"
#include "settings/AutosaveSetting.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QTimer>

namespace {

// Keeps the open project's unsaved state in a recovery entry and, at start, offers the entries
// left behind. recovery_ exists from New, Open or a recovery until the project is closed, and
// AutosaveNow does nothing without it. Each autosave takes currentParts, which joins the project,
// the typed title fields and a running component's state without changing the project itself. At
// start, OfferRecovery passes the entries to offerEntry one by one until a project is open;
// recoverEntry turns an entry into that project and hands it to the new session.
QString timeText(const QDateTime& t) { return t.toLocalTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")); }

// How the user knows the entry's project.
QString entryName(const RecoveryEntry& e, const RecoveryStore& store)
{
    // An entry without a description has no title or path to show, so the place of its file stands
    // in for them.
    if (!e.described)
        return QStringLiteral("a project (kept in \"%1\")").arg(QDir::toNativeSeparators(store.ProjectPath(e.id)));
    QString name = e.info.originalPath.isEmpty() ? QStringLiteral("a new project that was never saved")
                                                 : '"' + QDir::toNativeSeparators(e.info.originalPath) + '"';
    if (!e.info.title.isEmpty())
        name += QStringLiteral(" (%1)").arg(e.info.title);
    return name;
}

// Another program has the entry's project file open now.
bool openElsewhere(const QString& path)
{
    if (path.isEmpty() || !QFileInfo::exists(path))
        return false;
    // The lock is a probe: if it is obtained, it goes again when this function returns. A folder
    // that takes no lock counts as not open elsewhere.
    ProjectLock lock(path);
    return lock.TryLock() == ProjectLock::Result::HeldByOther;
}

// These texts are both the buttons and the keys by which offerEntry tells the answers apart.
const QString kRecover = QStringLiteral("Recover");
const QString kOpenSaved = QStringLiteral("Open the saved version");
const QString kDiscard = QStringLiteral("Discard");

} // namespace

void TF_Control2::startAutosave()
{
    autosaveTimer_ = new QTimer(this);
    autosaveTimer_->setObjectName("AutosaveTimer");
    connect(autosaveTimer_, &QTimer::timeout, this, [this] { AutosaveNow(); });
    // Comes after the timer's creation, since it starts or stops that timer.
    ApplyAutosaveSetting();
}

void TF_Control2::ApplyAutosaveSetting()
{
    const int minutes = O_AutosaveSetting().minutes();
    if (minutes <= 0) {
        autosaveTimer_->stop();
        return;
    }
    // Turns minutes into milliseconds: 5 minutes become 5 * 60 * 1000 = 300000. A timer already
    // running starts its count again.
    autosaveTimer_->start(minutes * 60 * 1000);
}

// Needs an open project. The title fields are written into a separate drawing stream, so the
// project's own stream and its Changed flag stay as they are.
ProjectParts TF_Control2::currentParts()
{
    ProjectParts parts = project_->Parts();
    // As a save would write it: the owner of this installation and the
    // title fields as they stand.
    parts.owner = CaptionState::current().ownerName;
    MemoryStream drawing(parts.drawing);
    DrawingHeader header;
    // When the header cannot be read, the drawing bytes are kept as the project gave them.
    if (ReadDrawingHeader(drawing, header)) {
        StoreTitleFields(header.info);
        UpdateDrawingHeader(drawing, header.info, header.labels);
        parts.drawing = drawing.bytes();
    }
    // Asked last, so that what the component holds now takes precedence over the project's older
    // state.
    if (component_)
        component_->HandState(parts);
    return parts;
}

void TF_Control2::recoveryProjectOpened()
{
    recovery_ = std::make_unique<RecoverySession>(RecoveryStore());
    // A project without a file has no saved time, which a null QDateTime expresses.
    const QDateTime saved = project_->FileName().isEmpty() ? QDateTime()
                                                           : QFileInfo(project_->FileName()).lastModified();
    recovery_->MarkSaved(currentParts(), saved);
}

void TF_Control2::recoveryProjectSaved()
{
    if (recovery_)
        recovery_->MarkSaved(currentParts(), QDateTime::currentDateTime());
}

void TF_Control2::recoveryProjectClosed()
{
    if (recovery_)
        recovery_->End();
    recovery_.reset();
    // The next project gets its own message if its autosave fails.
    autosaveFailed_ = false;
}

RecoverySession::Outcome TF_Control2::AutosaveNow()
{
    // The last test stops a second run while the first is still showing its message.
    if (!project_ || !recovery_ || autosaving_)
        return RecoverySession::Outcome::Unchanged;
    // A message of a failed autosave runs a loop in which the timer fires again.
    autosaving_ = true;
    RecoveryInfo info;
    info.originalPath = project_->FileName();
    QStringList names;
    for (const QLineEdit* field : {ED_Project, ED_DrawingTitle})
        if (!field->text().trimmed().isEmpty())
            names << field->text().trimmed();
    // Blank fields are left out: "Garden" and "Plan" give "Garden / Plan", while "Plan" alone
    // gives "Plan" without a separator.
    info.title = names.join(QStringLiteral(" / "));
    RecoverySession::Result result;
    // An exception becomes an ordinary failure, so it does not reach the event loop from the timer
    // and autosaving_ is still cleared below.
    try {
        result = recovery_->Autosave(currentParts(), info, QDateTime::currentDateTime());
    } catch (const std::exception& e) {
        result = {RecoverySession::Outcome::Failed, QString::fromLocal8Bit(e.what())};
    }
    if (result.outcome == RecoverySession::Outcome::Failed) {
        // Told once, not every few minutes; told again after it worked.
        if (!autosaveFailed_) {
            // For the outcomes failed, failed, worked, failed, the message comes with the first
            // and the fourth. It is set before the message opens its own loop.
            autosaveFailed_ = true;
            Ui::current().message(QStringLiteral("The work on this project could not be kept for recovery after "
                                                 "a crash:\n%1\nSave the project to keep your work.")
                                      .arg(result.message),
                                  MsgIcon::Warning, MsgButtons::Ok, this);
        }
    } else {
        autosaveFailed_ = false;
    }
    // Cleared after the message has been closed; until then further timer calls return at once.
    autosaving_ = false;
    return result.outcome;
}

// With three entries, recovering the first leaves two, which are counted and announced. Discarding
// the first opens no project, so the second is offered straight away.
void TF_Control2::OfferRecovery()
{
    const RecoveryStore store;
    std::vector<RecoveryEntry> entries = store.Leftovers();
    int left = 0;
    for (RecoveryEntry& entry : entries) {
        // The manager holds one project: the rest wait for the next start.
        if (project_) {
            ++left;
            continue;
        }
        offerEntry(entry, store);
    }
    if (left > 0)
        Ui::current().message(QStringLiteral("%1 more project(s) can be recovered; they are offered at the next start.")
                                  .arg(left),
                              MsgIcon::Information, MsgButtons::Ok, this);
}

void TF_Control2::offerEntry(RecoveryEntry& entry, const RecoveryStore& store)
{
    auto offerDiscard = [&](const QString& why) {
        // The discard sits inside the condition: it runs after Yes, and the second message appears
        // when it fails.
        if (Ui::current().message(QStringLiteral("The recovered work of %1, kept on %2, cannot be used: %3.\n"
                                                 "Discard it?")
                                      .arg(entryName(entry, store), timeText(entry.info.autosaved), why),
                                  MsgIcon::Warning, MsgButtons::YesNo, this) == MsgResult::Yes &&
            !store.Discard(entry))
            Ui::current().message(QStringLiteral("The recovered work in \"%1\" could not be removed.")
                                      .arg(QDir::toNativeSeparators(store.Folder())),
                                  MsgIcon::Error, MsgButtons::Ok, this);
    };
    // Tested first, because everything below relies on the entry's description.
    if (entry.Damaged()) {
        offerDiscard(entry.damage);
        return;
    }
    const QString& original = entry.info.originalPath;
    // Its project is open in another program now: that one has the work.
    if (openElsewhere(original))
        return;

    QString text = QStringLiteral("Hortiplan did not close properly while %1 was open.\n").arg(entryName(entry, store));
    const bool savedExists = !original.isEmpty() && QFileInfo(original).isFile();
    if (original.isEmpty()) {
        text += QStringLiteral("Last saved: never\n");
    } else if (!savedExists) {
        text += QStringLiteral("Last saved: the file no longer exists\n");
    } else {
        const QDateTime saved = QFileInfo(original).lastModified();
        text += QStringLiteral("Last saved: %1\n").arg(timeText(saved));
        // The user is told when recovering would go back behind a later save.
        if (saved > entry.info.autosaved)
            text += QStringLiteral("The saved version is newer than the recovered work.\n");
    }
    text += QStringLiteral("Last recovered: %1\n\n").arg(timeText(entry.info.autosaved));
    text += savedExists ? QStringLiteral("Recover the work as it was then, open the saved version, or discard the "
                                         "recovered work?")
                        : QStringLiteral("Recover the work as it was then, or discard it?");
    QStringList answers{kRecover};
    if (savedExists)
        answers << kOpenSaved;
    answers << kDiscard;

    const int chosen = Ui::current().choose(text, MsgIcon::Confirmation, answers, this);
    // The position of an answer varies: 1 means "Open the saved version" when the file exists and
    // "Discard" when it does not. Hence the texts are compared, not the numbers. An index outside
    // the list gives an empty text that matches no branch.
    const QString answer = chosen >= 0 && chosen < answers.size() ? answers[chosen] : QString();
    if (answer == kRecover) {
        // recoverEntry drops the entry's lock when the user cancelled, so a failure with the lock
        // still held means the work could not be used.
        if (!recoverEntry(entry, store) && entry.lock)
            offerDiscard(QStringLiteral("it could not be opened"));
    } else if (answer == kOpenSaved) {
        loadProject(original);
        // If the saved version did not open, the recovered work is kept.
        if (project_ && !store.Discard(entry))
            Ui::current().message(QStringLiteral("The recovered work in \"%1\" could not be removed.")
                                      .arg(QDir::toNativeSeparators(store.Folder())),
                                  MsgIcon::Error, MsgButtons::Ok, this);
    } else if (answer == kDiscard) {
        if (!store.Discard(entry))
            Ui::current().message(QStringLiteral("The recovered work in \"%1\" could not be removed.")
                                      .arg(QDir::toNativeSeparators(store.Folder())),
                                  MsgIcon::Error, MsgButtons::Ok, this);
    }
    // No answer: the entry stays for the next start.
}

// Reads the entry into a project of its own, so project_ is not touched until the work has been
// read and its file's lock settled.
bool TF_Control2::recoverEntry(RecoveryEntry& entry, const RecoveryStore& store)
{
    BusyCursor busy;
    auto recovered = std::make_unique<OL_VEKFile>();
    QString why;
    if (!store.LoadProject(entry, *recovered, &why)) {
        Ui::current().message(QStringLiteral("The recovered work of %1 cannot be read: %2.").arg(entryName(entry, store), why),
                              MsgIcon::Error, MsgButtons::Ok, this);
        return false;
    }
    const QString& original = entry.info.originalPath;
    // Work that was never saved has no file to lock.
    if (!original.isEmpty() && !lockForOpen(original)) {
        entry.lock.reset();  // cancelled: kept for the next start
        return false;
    }
    project_ = std::move(recovered);
    // An empty name is kept as such and makes the first save ask for one.
    project_->SetFileName(original);
    EnableProjectCommands();
    ClearTitleFields();
    DrawingHeader header;
    ReadDrawingHeader(project_->DrawingStream(), header);
    ShowTitleFields(header.info);
    // Taken apart here step by step: no session has been started yet, and the entry still belongs
    // to the caller, who may offer to discard it.
    if (!renderPreview(true)) {
        PAN_BackDrop->hide();
        project_.reset();
        lock_.reset();
        readOnly_ = false;
        DisableProjectCommands();
        ClearTitleFields();
        UpdateCaption();
        return false;
    }
    PAN_BackDrop->show();
    // The recovered work is not in the project's file: it is a changed project.
    project_->Changed = true;
    // The entry stays until the project is saved or closed, and takes the
    // autosaves from now on.
    recovery_ = std::make_unique<RecoverySession>(store, std::move(entry));
    // The entry has been moved into the session, and `original` refers into it, so neither may be
    // read from here on.
    UpdateCaption();
    return true;
}
