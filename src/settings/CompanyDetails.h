#pragma once
// The practice's details printed on a customer quote: name, address, phone,
// logo picture, how many days a quote holds and its terms. Kept in the
// [Company] group of "Setup/Hortiplan.ini"; the fixed-layout settings files
// keep their layout.

#include "settings/SettingsResult.h"

#include <QImage>
#include <QString>

struct O_CompanyDetails {
    static constexpr int DefaultValidDays = 30;
    static constexpr int MaxValidDays = 3650;

    QString name;
    QString address;
    QString phone;
    QString logoFile;  // a picture file; empty: no logo
    int validDays = DefaultValidDays;
    QString terms;

    // The program's ini file of the data home unless another is named.
    // Missing values read as empty, a damaged or out-of-range validity as
    // its default or limit.
    static O_CompanyDetails Read(const QString& iniPath = QString());
    SettingsResult Write(const QString& iniPath = QString()) const;
    // The logo picture; a null image when none is set or the file is
    // missing, unreadable or larger than 4000 x 4000 pixels.
    QImage Logo() const;
};
