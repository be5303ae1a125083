/*
 * Makes a record through the create function in its category's table entry.
 */
#include "estimate/EDataTypes.h"

std::unique_ptr<O_EDataType> CreateCategoryRecord(int code)
{
    const CategoryInfo* category = FindCategory(code);
    return category && category->create ? category->create() : nullptr;
}
