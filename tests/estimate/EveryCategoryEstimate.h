/*
 * Fills a document with inputs only: names, quantities, areas, option flags and percentages. Each
 * record is added by its category code, fetched back by the index AddRecord returns, cast to its
 * concrete type and filled in place. No pricing or report call is made here, so a caller that
 * wants totals has to run those steps afterwards. The item names must match the price list
 * exactly, because they are plain text and nothing here checks them.
 */
#pragma once
// An estimate with one record of every category and the miscellaneous
// materials, priced from the sample price list of a new database: the job a
// contractor prints and hands over.

#include "estimate/EDataTypes.h"
#include "estimate/EstimateDocument.h"

inline void AddEveryCategory(O_EstimateData& doc)
{
    doc.ReportInfo.TakeReportInfo({"Smith Residence Front Yard Estimate", "Q-2026-017", "Ann Smith",
                                   "12 Elm Road, Springfield", "555-0100", {"Gate code 4711"}});
    auto plant = [&](int code, const QString& item, int quantity) {
        // The cast is unchecked, so the code passed in must be one whose record derives from
        // O_EDataPlant; the same pairing of code and type has to hold at every cast below. Each
        // reference is filled before the next AddRecord and not used after it, so nothing depends
        // on it surviving a later addition.
        auto& r = static_cast<O_EDataPlant&>(doc.Record(doc.AddRecord(code)));
        r.Item = item;
        r.Quantity = quantity;
        r.SoilOn = r.MulchOn = r.DeliveryOn = true;
        r.LabourPercent = 70;
        r.GuaranteePercent = 35;
        r.FollowComputed = true;
    };
    // 48 falls in the 26 to 99 price break that FromPlanTest.cpp uses for this item: 48 x $1.95 =
    // $93.60 before tax.
    plant(kGroundCoversCode, "Sample Periwinkle (10 cm pot)", 48);
    plant(kShrubsCode, "Sample Boxwood (60 cm)", 12);
    // Two trees stay in the 1 to 9 break: 2 x $285.00 = $570.00 before tax.
    plant(kTreesCode, "Sample Red Maple (50 mm caliper)", 2);
    plant(kPerennialsCode, "Sample Daylily (1 gal)", 30);

    auto& stone = static_cast<O_EDataType4&>(doc.Record(doc.AddRecord(kFlagstonesCode)));
    stone.Item = "Sample Flagstone, Dimensional 2 in";
    stone.TraceArea = 180;
    stone.Area = 180;
    stone.DeliveryOn = stone.ConcreteOn = stone.GranularOn = stone.LabourOn = stone.EquipmentOn = true;
    stone.FollowComputed = true;

    auto& stock = static_cast<O_EDataType5&>(doc.Record(doc.AddRecord(kStockCode)));
    stock.Lines[0] = {"Specimen Japanese Maple", 1, "", 450};
    stock.Lines[1] = {"Weeping Cherry", 2, "", 325.5};
    stock.SoilOn = stock.DeliveryOn = true;
    stock.LabourPercent = 50;
    stock.FollowComputed = true;

    auto& dual = static_cast<O_EDataType6&>(doc.Record(doc.AddRecord(kDualPaversCode)));
    dual.Company = "Sample Stoneworks";
    dual.Item = "Sample Holland Paver";
    dual.TraceArea = 420;
    dual.Count = {4, 2};
    dual.DeliveryOn = dual.EquipmentOn = dual.LabourOn = true;
    dual.DrivewayGranularOn = true;
    dual.FollowComputed = true;

    auto& multi = static_cast<O_EDataType7&>(doc.Record(doc.AddRecord(kMultiPaversCode)));
    multi.Company = "Sample Stoneworks";
    multi.Item = "Sample Olde Towne 3-Piece";
    multi.TraceArea = 260;
    multi.Count = {3, 2, 2, 1, 1, 1, 4};
    multi.DeliveryOn = multi.EquipmentOn = multi.LabourOn = true;
    multi.WalkwayGranularOn = true;
    multi.FollowComputed = true;

    auto& slabs = static_cast<O_EDataType8&>(doc.Record(doc.AddRecord(kSlabsCode)));
    slabs.Item = "Sample Slab 24 x 24 Natural";
    slabs.TraceArea = 96;
    slabs.Quantity = 24;
    slabs.DeliveryOn = slabs.EquipmentOn = slabs.LabourOn = slabs.GranularOn = true;
    slabs.FollowComputed = true;

    auto& sod = static_cast<O_EDataType9&>(doc.Record(doc.AddRecord(kSodCode)));
    sod.Item = "Sample Nursery Sod";
    sod.Area = 1200;
    // Set by hand to suit the area: 1200 / 140 is about 8.57 square feet a roll, the rate at which
    // 538.20 square feet need 62.8, so 63 rolls, in PlanTakeOffTest.cpp.
    sod.Rolls = 140;
    sod.DeliveryOn = sod.SoilOn = true;
    sod.LabourPercent = 40;
    sod.GuaranteePercent = 10;
    sod.FollowComputed = true;

    auto& general = static_cast<O_EDataType10&>(doc.Record(doc.AddRecord(kGeneralCode)));
    general.Note = "Lighting and irrigation";
    general.Lines[0] = {"Low voltage path light", 8, 89.95};
    general.Lines[1] = {"Drip irrigation zone", 2, 640};
    general.DeliveryCharge = 75;
    general.LabourPercent = 30;
    general.FollowComputed = true;

    auto& site = static_cast<O_EDataType11&>(doc.Record(doc.AddRecord(kSitePreparationCode)));
    site.Equipment[0] = {"Skid steer loader", 16, 95};
    site.Equipment[1] = {"Labourer", 24, 38.5};
    site.Materials[0] = {"Topsoil (cubic yards)", 12, 42};
    site.FollowComputed = true;

    auto& precast = static_cast<O_EDataType13&>(doc.Record(doc.AddRecord(kPrecastCode)));
    precast.Company = "Sample Stoneworks";
    precast.Item = "Sample Retaining Wall 6 in";
    precast.TraceArea = 60;
    precast.Height = 2.5;
    // Entered directly, so keep it equal to length times height: 60 x 2.5 = 150.
    precast.Area = 150;
    precast.Count = {10, 2, 3, 1, 4, 6};
    precast.EquipmentOn = precast.LabourOn = precast.GranularOn = precast.DeliveryOn = true;
    precast.FollowComputed = true;

    // These amounts sit on the document's summary, not on a record, so they do not change the
    // record count of 13.
    doc.Summary.SoilAdditional = 3;
    doc.Summary.MulchAdditional = 2;
    doc.Summary.GranularAdditional = 1.5;
}
