// Soil, mulch and granular base priced by volume: a measured area at a depth
// with a waste allowance, and the practice's figures kept in the ini file.
#include "EstimateTestSupport.h"
#include "TestHome.h"
#include "estimate/LooseVolumes.h"

#include <QFile>
#include <QSettings>

namespace {

struct VolumeCase {
    LooseMaterial material;
    long double squareFeet;
    LooseSpread spread;
    long double tonsPerCubicYard;
    long double amount;  // by hand
    const char* formula;
};

// 270 sq ft at 6 in is 270 x 0.5 / 27 = 5 cubic yards; with 10 % waste 5.5.
// 108 sq ft at 3 in is 1 cubic yard. 324 sq ft at 4 in is 4 cubic yards,
// with 25 % waste 5, at 1.4 tons a cubic yard 7 tons.
const VolumeCase kCases[] = {
    {LooseMaterial::Soil, 270, {6, 10}, 1.4L, 5.5L, "270.00 sq ft x 6.00 in x (1 + 10.00 %) = 5.50 cubic yards"},
    {LooseMaterial::Mulch, 108, {3, 0}, 1.4L, 1, "108.00 sq ft x 3.00 in x (1 + 0.00 %) = 1.00 cubic yards"},
    {LooseMaterial::Granular, 324, {4, 25}, 1.4L, 7,
     "324.00 sq ft x 4.00 in x (1 + 25.00 %) = 5.00 cubic yards x 1.40 tons = 7.00 tons"},
    // Nothing measured or no depth: nothing, and no formula to show.
    {LooseMaterial::Soil, 0, {6, 10}, 1.4L, 0, ""},
    {LooseMaterial::Mulch, 100, {0, 10}, 1.4L, 0, "100.00 sq ft x 0.00 in x (1 + 10.00 %) = 0.00 cubic yards"},
    // A waste below nothing takes no material away.
    {LooseMaterial::Soil, 270, {6, -50}, 1.4L, 5, "270.00 sq ft x 6.00 in x (1 + -50.00 %) = 5.00 cubic yards"},
};

TEST(LooseVolume, AreaTimesDepthTimesOnePlusWaste)
{
    for (const VolumeCase& c : kCases) {
        SCOPED_TRACE(c.formula);
        EXPECT_NEAR(double(LooseAmount(c.material, c.squareFeet, c.spread, c.tonsPerCubicYard)), double(c.amount),
                    1e-9);
        EXPECT_EQ(LooseFormula(c.material, c.squareFeet, c.spread, c.tonsPerCubicYard), QString(c.formula));
    }
}

class LooseSettings : public ::testing::Test {
protected:
    TestHome home;
    QString ini = home.file("Setup/Hortiplan.ini");
};

TEST_F(LooseSettings, DefaultsUntilWrittenThenWhatWasWritten)
{
    const O_LooseVolumeSettings fresh = O_LooseVolumeSettings::Read(ini);
    EXPECT_EQ(fresh.spread(LooseMaterial::Soil), (LooseSpread{6, 10}));
    EXPECT_EQ(fresh.spread(LooseMaterial::Mulch), (LooseSpread{3, 10}));
    EXPECT_EQ(fresh.spread(LooseMaterial::Granular), (LooseSpread{4, 10}));
    EXPECT_EQ(fresh.tonsPerCubicYard(), 1.4L);

    {
        QSettings other(ini, QSettings::IniFormat);
        other.setValue("Company/Name", "Green Practice");
    }
    O_LooseVolumeSettings edited = fresh;
    edited.setSpread(LooseMaterial::Mulch, {2.5L, 15});
    edited.setTonsPerCubicYard(1.25L);
    ASSERT_TRUE(edited.Write(ini));
    const O_LooseVolumeSettings back = O_LooseVolumeSettings::Read(ini);
    EXPECT_EQ(back.spread(LooseMaterial::Mulch), (LooseSpread{2.5L, 15}));
    EXPECT_EQ(back.spread(LooseMaterial::Soil), (LooseSpread{6, 10}));
    EXPECT_EQ(back.tonsPerCubicYard(), 1.25L);
    // The file's other groups stay.
    EXPECT_EQ(QSettings(ini, QSettings::IniFormat).value("Company/Name").toString(), QString("Green Practice"));
    // Out of range is held at the limits.
    edited.setSpread(LooseMaterial::Soil, {-3, 500});
    EXPECT_EQ(edited.spread(LooseMaterial::Soil), (LooseSpread{0, O_LooseVolumeSettings::kMaxWastePercent}));
}

TEST_F(LooseSettings, DamagedFiguresReadAsTheirDefaults)
{
    {
        QSettings s(ini, QSettings::IniFormat);
        s.setValue("LooseVolumes/SoilDepthInches", "deep");
        s.setValue("LooseVolumes/SoilWastePercent", "-5");
        s.setValue("LooseVolumes/MulchDepthInches", "1e300");
        s.setValue("LooseVolumes/MulchWastePercent", "12.5");
        s.setValue("LooseVolumes/GranularTonsPerCubicYard", "nan");
    }
    const O_LooseVolumeSettings s = O_LooseVolumeSettings::Read(ini);
    EXPECT_EQ(s.spread(LooseMaterial::Soil), (LooseSpread{6, 10}));
    EXPECT_EQ(s.spread(LooseMaterial::Mulch), (LooseSpread{3, 12.5L}));
    EXPECT_EQ(s.tonsPerCubicYard(), O_LooseVolumeSettings::kDefaultTonsPerCubicYard);
}

} // namespace
