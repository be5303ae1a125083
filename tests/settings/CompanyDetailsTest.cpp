// The practice's details for the customer quote, in the [Company] group of
// the program's ini file.
#include "settings/CompanyDetails.h"

#include "TestHome.h"

#include <QSettings>

#include <gtest/gtest.h>

namespace {

TEST(CompanyDetails, KeptInTheProgramsIniFile)
{
    const TestHome home;
    const QString ini = home.file("Setup/Hortiplan.ini");
    O_CompanyDetails d = O_CompanyDetails::Read(ini);
    EXPECT_TRUE(d.name.isEmpty());
    EXPECT_EQ(d.validDays, O_CompanyDetails::DefaultValidDays);
    d.name = "Green Leaf";
    d.address = "4 Mill Lane\nSpringfield";
    d.terms = "Half on signing.\nRest on completion.";
    d.validDays = 45;
    ASSERT_TRUE(d.Write(ini));
    const O_CompanyDetails back = O_CompanyDetails::Read(ini);
    EXPECT_EQ(back.name, d.name);
    EXPECT_EQ(back.address, d.address);
    EXPECT_EQ(back.terms, d.terms);
    EXPECT_EQ(back.validDays, 45);

    // A damaged or out-of-range validity reads as its default or limit.
    QSettings s(ini, QSettings::IniFormat);
    s.setValue("Company/ValidDays", "soon");
    s.sync();
    EXPECT_EQ(O_CompanyDetails::Read(ini).validDays, O_CompanyDetails::DefaultValidDays);
    s.setValue("Company/ValidDays", 99999);
    s.sync();
    EXPECT_EQ(O_CompanyDetails::Read(ini).validDays, O_CompanyDetails::MaxValidDays);
}

} // namespace
