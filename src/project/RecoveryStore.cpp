/*
 * Keeps a crash copy of the open project in the recovery folder and finds the copies that ended
 * programs left there. On the writing side, Autosave compares a fingerprint of the state with the
 * saved and the last written one, and only for a new state takes the lock and writes the project,
 * then its description. On the reading side, Leftovers takes the locks it can get, checks each
 * entry and returns it with its lock, to be dropped through Discard or continued by a new
 * RecoverySession. Files are removed before their lock is released, so an entry stays covered
 * while it is being removed.
 */
#include "project/RecoveryStore.h"

#include "platform/DataHome.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QUuid>

#include <algorithm>
#include <set>

namespace {

const char* const kFormat = "Hortiplan recovery";
// FromJson accepts this number alone, so raising it makes entries with the earlier number count as
// damaged.
constexpr int kInfoVersion = 1;
// A description is a few hundred bytes; anything far larger is not one.
constexpr qint64 kMaxInfoBytes = 64 * 1024;

QString timeText(const QDateTime& t) { return t.isValid() ? t.toUTC().toString(Qt::ISODateWithMs) : QString(); }

// Tells two cases apart: an invalid QDateTime is an allowed null (never saved), while nullopt
// means that the value is no time at all.
std::optional<QDateTime> timeOf(const QJsonValue& v, bool mayBeNull)
{
    if (v.isNull() && mayBeNull)
        return QDateTime();
    if (!v.isString())
        return std::nullopt;
    const QDateTime t = QDateTime::fromString(v.toString(), Qt::ISODateWithMs);
    if (!t.isValid())
        return std::nullopt;
    return t.toLocalTime();
}

std::shared_ptr<QLockFile> newLock(const QString& path)
{
    auto lock = std::make_shared<QLockFile>(path);
    // Age never makes the lock stale (a project may stay open for days);
    // only a program of this host that is gone does.
    lock->setStaleLockTime(0);
    return lock;
}

} // namespace

QByteArray RecoveryInfo::ToJson() const
{
    QJsonObject o;
    o["format"] = kFormat;
    o["version"] = kInfoVersion;
    o["original"] = originalPath;
    o["lastSaved"] = lastSaved.isValid() ? QJsonValue(timeText(lastSaved)) : QJsonValue(QJsonValue::Null);
    // An invalid time gives an empty text here, which FromJson refuses, so autosaved must be set
    // before writing.
    o["autosaved"] = timeText(autosaved);
    o["title"] = title;
    return QJsonDocument(o).toJson(QJsonDocument::Indented);
}

std::optional<RecoveryInfo> RecoveryInfo::FromJson(const QByteArray& text, QString* why)
{
    auto reject = [why](const QString& reason) -> std::optional<RecoveryInfo> {
        if (why)
            *why = reason;
        return std::nullopt;
    };
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return reject(QStringLiteral("its description is not readable"));
    const QJsonObject o = doc.object();
    if (o.value("format").toString() != QLatin1String(kFormat))
        return reject(QStringLiteral("its description is not one of this program"));
    // A missing or non-numeric version reads as -1 and is refused as well.
    if (o.value("version").toInt(-1) != kInfoVersion)
        return reject(QStringLiteral("its description has an unknown version"));
    RecoveryInfo info;
    // Both must be present as texts but may be empty: a project never saved has no original path.
    if (!o.value("original").isString() || !o.value("title").isString())
        return reject(QStringLiteral("its description is damaged"));
    info.originalPath = o.value("original").toString();
    info.title = o.value("title").toString();
    const auto saved = timeOf(o.value("lastSaved"), true);
    const auto autosaved = timeOf(o.value("autosaved"), false);
    if (!saved || !autosaved)
        return reject(QStringLiteral("its description holds no valid time"));
    info.lastSaved = *saved;
    info.autosaved = *autosaved;
    return info;
}

RecoveryStore::RecoveryStore(const QString& folder) : folder_(folder.isEmpty() ? datahome::sub("Recovery") : folder)
{
    // The paths below are made by plain joining, so the folder must end in a slash.
    if (!folder_.endsWith('/'))
        folder_ += '/';
}

QString RecoveryStore::ProjectPath(const QString& id) const { return folder_ + id + QStringLiteral(".vek"); }
QString RecoveryStore::InfoPath(const QString& id) const { return folder_ + id + QStringLiteral(".json"); }
QString RecoveryStore::LockPath(const QString& id) const { return folder_ + id + QStringLiteral(".lock"); }

std::vector<RecoveryEntry> RecoveryStore::Leftovers() const
{
    std::vector<RecoveryEntry> found;
    const QDir dir(folder_);
    if (!dir.exists())
        return found;
    std::set<QString> ids;
    std::set<QString> locks;
    // The .vek and .json of one entry give the same id, which the set holds once. An id with only
    // one of the two files is still listed, as a damaged entry.
    for (const QFileInfo& f : dir.entryInfoList(QDir::Files | QDir::Hidden)) {
        const QString suffix = f.suffix();
        if (suffix == QLatin1String("vek") || suffix == QLatin1String("json"))
            ids.insert(f.completeBaseName());
        else if (suffix == QLatin1String("lock"))
            locks.insert(f.completeBaseName());
    }
    for (const QString& id : locks) {
        if (ids.count(id))
            continue;
        // A lock without an entry: a program that never wrote one, or a
        // crash between removing the files and the lock. A dead one goes.
        auto lock = newLock(LockPath(id));
        // Does not wait: a lock held by a running program is left alone, and one that can be taken
        // is removed by unlocking it.
        if (lock->tryLock(0))
            lock->unlock();
    }
    for (const QString& id : ids) {
        auto lock = newLock(LockPath(id));
        if (!lock->tryLock(0))
            continue;  // its program still runs (or the folder takes no lock): not ours to offer
        RecoveryEntry entry;
        entry.id = id;
        // The lock stays held for as long as the entry is kept, so no other program can offer the
        // same entry meanwhile.
        entry.lock = lock;
        QFile infoFile(InfoPath(id));
        if (!QFileInfo(InfoPath(id)).isFile()) {
            entry.damage = QStringLiteral("its description is missing");
        } else if (infoFile.size() > kMaxInfoBytes || !infoFile.open(QIODevice::ReadOnly)) {
            entry.damage = QStringLiteral("its description is not readable");
        } else if (auto info = RecoveryInfo::FromJson(infoFile.readAll(), &entry.damage)) {
            entry.info = *info;
            entry.described = true;
        }
        // The project is loaded into a throwaway object just to learn whether it can be read. A
        // failure puts its reason in damage, and the entry is still listed.
        if (!entry.Damaged()) {
            OL_VEKFile check;
            LoadProject(entry, check, &entry.damage);
        }
        // Without a readable description the project file's own time stands in, so that the entry
        // can be sorted by age.
        if (!entry.info.autosaved.isValid())
            entry.info.autosaved = QFileInfo(ProjectPath(id)).lastModified();
        found.push_back(std::move(entry));
    }
    std::stable_sort(found.begin(), found.end(), [](const RecoveryEntry& a, const RecoveryEntry& b) {
        return a.info.autosaved > b.info.autosaved;
    });
    return found;
}

bool RecoveryStore::LoadProject(const RecoveryEntry& entry, OL_VEKFile& project, QString* why) const
{
    const QString path = ProjectPath(entry.id);
    if (!QFileInfo(path).isFile()) {
        if (why)
            *why = QStringLiteral("the recovered project is missing");
        return false;
    }
    project.SetFileName(path);
    VekLoadError error = VekLoadError::None;
    const bool ok = project.Load(&error);
    // Load needed the recovery path; whether it worked or not, the project then gets its original
    // path, so it does not go on naming the recovery copy as its file.
    project.SetFileName(entry.info.originalPath);
    if (!ok && why)
        *why = QStringLiteral("the recovered project is damaged (%1)").arg(VekLoadErrorText(error));
    return ok;
}

// Tries both files even when the first cannot be removed; a file already gone is no failure. The
// lock is released in either case.
bool RecoveryStore::Discard(RecoveryEntry& entry) const
{
    bool ok = true;
    for (const QString& path : {ProjectPath(entry.id), InfoPath(entry.id)})
        if (QFileInfo::exists(path) && !QFile::remove(path))
            ok = false;
    if (entry.lock && entry.lock->isLocked())
        entry.lock->unlock();
    entry.lock.reset();
    return ok;
}

QByteArray ProjectFingerprint(const QList<QByteArray>& pieces)
{
    // The pieces stand for their concatenation: a whole file read back
    // gives the fingerprint of the pieces it was written from.
    QCryptographicHash hash(QCryptographicHash::Sha1);
    qint64 at = 0;
    // The save time takes 8 bytes and is left out, as it differs at each autosave even when the
    // project does not. If it began at 100, a piece covering 90 to 120 would add its first 10
    // bytes (90 to 99) and its last 12 (108 to 119).
    constexpr qint64 from = OL_VEKFile::SaveTimeOffset, to = OL_VEKFile::SaveTimeOffset + 8;
    for (const QByteArray& p : pieces) {
        const qint64 end = at + p.size();
        // The part of the piece before and after the save time.
        const qint64 a0 = at, a1 = std::min(end, from);
        if (a1 > a0)
            hash.addData(QByteArrayView(p.constData(), a1 - a0));
        // A piece wholly before or inside the save time adds nothing here; one wholly after it is
        // added whole, since b0 is then its own start.
        const qint64 b0 = std::max(at, to);
        if (end > b0)
            hash.addData(QByteArrayView(p.constData() + (b0 - at), end - b0));
        at = end;
    }
    return hash.result();
}

// Takes no lock and writes no file yet; that waits for the first Autosave with something to write.
// The id is random, so sessions sharing the folder do not collide.
RecoverySession::RecoverySession(const RecoveryStore& store)
    : store_(store), id_(QUuid::createUuid().toString(QUuid::WithoutBraces))
{
}

RecoverySession::RecoverySession(const RecoveryStore& store, RecoveryEntry adopted)
    : store_(store), id_(adopted.id), lock_(std::move(adopted.lock)), lastSaved_(adopted.info.lastSaved)
{
    // What the entry holds stays until a state differs from it.
    OL_VEKFile held;
    // Only a copy that loads counts as written. For a damaged one writtenHash_ stays empty, so the
    // next differing state replaces it.
    if (store_.LoadProject(adopted, held, nullptr)) {
        QFile f(store_.ProjectPath(id_));
        if (f.open(QIODevice::ReadOnly))
            writtenHash_ = ProjectFingerprint({f.readAll()});
    }
}

RecoverySession::~RecoverySession()
{
    if (lock_ && lock_->isLocked())
        lock_->unlock();
}

bool RecoverySession::HasEntry() const { return QFileInfo::exists(store_.ProjectPath(id_)); }

// Can be called before each write: a lock already held, such as an adopted one, is kept. False
// when the folder cannot be made or the lock cannot be had.
bool RecoverySession::takeLock()
{
    if (lock_ && lock_->isLocked())
        return true;
    if (!QDir().mkpath(store_.Folder()))
        return false;
    lock_ = newLock(store_.LockPath(id_));
    return lock_->tryLock(0);
}

void RecoverySession::removeFiles()
{
    for (const QString& path : {store_.ProjectPath(id_), store_.InfoPath(id_)})
        if (QFileInfo::exists(path))
            QFile::remove(path);
    // Must be cleared with the files. After an undo to the saved state and a redo, the state
    // equals the one written before; with the old hash kept, Autosave would answer Unchanged
    // although no entry exists.
    writtenHash_.clear();
}

void RecoverySession::MarkSaved(const ProjectParts& parts, const QDateTime& lastSaved)
{
    // The empty time does no harm, as the fingerprint skips those bytes.
    savedHash_ = ProjectFingerprint(OL_VEKFile::PiecesOf(parts, QDateTime()));
    lastSaved_ = lastSaved;
    removeFiles();
}

RecoverySession::Result RecoverySession::Autosave(const ProjectParts& parts, RecoveryInfo info, const QDateTime& now)
{
    QByteArray bytes;
    // The bytes are made in full first, so a failure here leaves the existing entry as it was.
    try {
        bytes = OL_VEKFile::BytesOf(parts, now);
    } catch (const std::exception& e) {
        return {Outcome::Failed, QString::fromLocal8Bit(e.what())};
    }
    const QByteArray fingerprint = ProjectFingerprint({bytes});
    // An empty savedHash_ never matches, as a SHA-1 result has 20 bytes. With no saved state
    // known, this step is passed over.
    if (fingerprint == savedHash_) {
        // Back to the saved state (an undo, say): nothing to recover.
        removeFiles();
        return {Outcome::AsSaved, {}};
    }
    if (fingerprint == writtenHash_)
        return {Outcome::Unchanged, {}};
    // Taken before the first file appears, or another program starting now could see the entry as
    // left over.
    if (!takeLock())
        return {Outcome::Failed, QStringLiteral("The recovery folder \"%1\" cannot be written.")
                                     .arg(QDir::toNativeSeparators(store_.Folder()))};

    if (const SaveResult saved = SaveFileBytes(store_.ProjectPath(id_), bytes); !saved)
        return {Outcome::Failed, saved.message};
    // The times in the caller's info are replaced, so only its path and title count.
    info.autosaved = now;
    info.lastSaved = lastSaved_;
    if (const SaveResult saved = SaveFileBytes(store_.InfoPath(id_), info.ToJson()); !saved)
        return {Outcome::Failed, saved.message};
    // Set only after both files are written, so a state whose writing failed halfway is not taken
    // for written.
    writtenHash_ = fingerprint;
    return {Outcome::Written, {}};
}

// The id is kept, so a later Autosave would take the lock again and write the entry under the same
// name.
void RecoverySession::End()
{
    removeFiles();
    if (lock_ && lock_->isLocked())
        lock_->unlock();
    lock_.reset();
}
