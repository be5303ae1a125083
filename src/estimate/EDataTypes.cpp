#include "estimate/EDataTypes.h"

std::unique_ptr<O_EDataType> CreateCategoryRecord(int code)
{
    switch (code) {
    case kGroundCoversCode:
        return std::make_unique<O_EDataType1>();
    case kShrubsCode:
        return std::make_unique<O_EDataType2>();
    case kTreesCode:
        return std::make_unique<O_EDataType3>();
    case kFlagstonesCode:
        return std::make_unique<O_EDataType4>();
    case kStockCode:
        return std::make_unique<O_EDataType5>();
    case kDualPaversCode:
        return std::make_unique<O_EDataType6>();
    case kMultiPaversCode:
        return std::make_unique<O_EDataType7>();
    case kSlabsCode:
        return std::make_unique<O_EDataType8>();
    case kSodCode:
        return std::make_unique<O_EDataType9>();
    case kGeneralCode:
        return std::make_unique<O_EDataType10>();
    case kSitePreparationCode:
        return std::make_unique<O_EDataType11>();
    case kPerennialsCode:
        return std::make_unique<O_EDataType12>();
    case kPrecastCode:
        return std::make_unique<O_EDataType13>();
    default:
        return nullptr;
    }
}
