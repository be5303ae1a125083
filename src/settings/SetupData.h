#pragma once
// The general settings of the project manager, kept in "Setup/VEK_Control.cfg":
// a fixed 405-byte record.
//
//   offset 0    101  default directory (length byte + up to 100 characters)
//   offset 101  101  default "Drawn By"
//   offset 202    1  default to current date (0 or 1)
//   offset 203  101  estimate database directory
//   offset 304  101  estimate config directory

#include "settings/SettingsResult.h"

#include <QByteArray>
#include <QString>

class O_SetupData {
public:
    static constexpr qint64 FileSize = 405;

    // Settings with the defaults of the program directory (the data home
    // when none is given); the file name is that directory's
    // "Setup/VEK_Control.cfg".
    explicit O_SetupData(const QString& programDir = QString());

    QString defaultDir;
    QString drawnBy;
    bool currentDate = true;
    QString estimateDBDir;
    QString estimateCFGDir;

    const QString& programDir() const { return programDir_; }
    const QString& fileName() const { return fileName_; }
    void setFileName(const QString& name) { fileName_ = name; }

    static QString DefaultFileName(const QString& programDir);

    // The five fields set to the defaults (nothing is written).
    void SetDefaults();
    // Reads the settings file. A missing, unreadable or damaged file (any
    // size but 405 bytes) gives the defaults, which are written back.
    // ok when the file's values were read; the messages say why the
    // defaults could not be written back.
    SettingsResult Load();
    // Writes the record in place of the file.
    SettingsResult Save() const;
    // Defaults, then Save.
    SettingsResult RestoreDefaults();

    QByteArray toBytes() const;
    // Throws StreamError when the bytes are short.
    void fromBytes(const QByteArray& bytes);

private:
    QString programDir_;
    QString fileName_;
};
