/*
 * Builds filled-in objects together with the record layout each should have when saved. samples()
 * returns a table whose rows pair a class name and byte counts with a factory; calling the factory
 * makes a fresh object, sets the shared fields through fillCommon and, for objects with a recorded
 * list, appends entries through addEntries. The sizes in a row hold only for the number of entries
 * its factory appends, so both must be changed together.
 */
#pragma once
// Records of the stroke, curve and raster objects for the stream tests:
// one sample of each class with every field away from its default, its
// record size, and where its recorded list's count lies.

#include "ItemTestSupport.h"

#include "drawing/items/Curve.h"
#include "drawing/items/Dots.h"
#include "drawing/items/Erase.h"
#include "drawing/items/Fill.h"
#include "drawing/items/FreeHand.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

namespace objectsamples {

using namespace itemtest;

// Colour keeps red in the low byte and blue in bits 16 to 23, the reverse of the usual RRGGBB
// notation.
inline constexpr Colour SampleRed = 0x0000FF;
inline constexpr Colour SampleGreen = 0x00FF00;
inline constexpr Colour SampleBlue = 0xFF0000;

// Derives each shared field from n, so objects with different n differ in all of them. With n = 3
// the reference point is (21, -6) and the bounds are 3, 6, 103, 203; the negative RefY also
// exercises the sign.
inline void fillCommon(OL_DrawItem& item, int n)
{
    item.Description = QStringLiteral("Note %1").arg(n);
    item.RefX = 7 * n;
    item.RefY = -2 * n;
    item.ItemName = QStringLiteral("Item %1").arg(n);
    item.SetBounds(n, 2 * n, 100 + n, 200 + n);
    item.GroupNo = n;
}

// Appends count entries to parallel columns, one value per column each.
inline void addEntries(int32_t& count, int32_t& capacity, std::initializer_list<recorded::Column*> cols, int n, int seed)
{
    for (int i = 0; i < n; ++i) {
        // Room is made before the write because index count must exist in every column; count and
        // capacity are the item's own members, passed by reference.
        recorded::MakeRoom(capacity, count, cols);
        int c = 0;
        // c numbers the columns, so the values of one entry differ and swapped columns would show:
        // seed 4, entry 1 gives 3510, 3511, 3512.
        for (recorded::Column* col : cols)
            (*col)[size_t(count)] = seed * 1000 + i * 10 + c++ - 500;
        ++count;
    }
}

struct Sample {
    const char* className;
    // Size of the whole saved record: 559 shared bytes, the class's own fields, then the list.
    // Lists other than the curve's take one entry more than was appended, so 130 stroke points
    // need 131 * 8 bytes.
    int recordBytes;
    // Offset of the list count (-1: none) and the bytes of one entry.
    int countOffset;
    int entryBytes;
    // Makes a new object on each call, so a test may change or give away its copy. A unique_ptr
    // stored here instead would not compile, since the initializer list copies its rows.
    std::function<std::unique_ptr<OL_DrawItem>()> make;
};

inline std::vector<Sample> samples()
{
    return {
        {"OL_FreeHand", 559 + 10 + 4 + 131 * 8, 569, 8,
         [] {
             auto s = std::make_unique<OL_FreeHand>();
             fillCommon(*s, 1);
             s->StrokePen = pen(SampleRed, 3, PenMode::Copy, PenStyle::Dash);
             addEntries(s->PointCount, s->Capacity, {&s->PointsX, &s->PointsY}, 130, 1);
             s->PointsX[5] = s->PointsY[5] = -1;
             return s;
         }},
        {"OL_ClosedFreeHand", 559 + 10 + 4 + 4 * 8, 569, 8,
         [] {
             auto s = std::make_unique<OL_ClosedFreeHand>();
             fillCommon(*s, 2);
             s->StrokePen = pen(SampleBlue, 1);
             addEntries(s->PointCount, s->Capacity, {&s->PointsX, &s->PointsY}, 3, 2);
             return s;
         }},
        {"OL_Curve", 559 + 15 + 12 + 5 * 8, 574, 8,
         [] {
             auto c = std::make_unique<OL_Curve>();
             fillCommon(*c, 3);
             c->CurvePen = pen(SampleGreen, 2, PenMode::NotXor);
             c->CurveBrush = brush(SampleRed, BrushStyle::Cross);
             c->ControlCount = 5;
             c->PreviewSteps = 12;
             c->SelectedPoint = 3;
             // Five points match the 5 * 8 in the row; the Y values near 70000 do not fit in 16
             // bits.
             for (int i = 0; i < 5; ++i) {
                 c->ControlX[size_t(i)] = 10 * i - 7;
                 c->ControlY[size_t(i)] = 70000 - i;
             }
             return c;
         }},
        {"OL_Fill", 559 + 10 + 1 + 20 + 3 + 4 + 4 + 3 * 12, 597, 12,
         [] {
             auto f = std::make_unique<OL_Fill>();
             fillCommon(*f, 4);
             f->FillPen = pen(SampleRed, 1);
             f->LimitToRect = 1;
             f->LimitLeft = 1;
             f->LimitRight = 2;
             f->LimitTop = 3;
             f->LimitBottom = 4;
             f->PatternIndex = 6;
             f->MapColour = 1;
             f->ClearArea = 0;
             f->ScalePattern = 1;
             f->PatternSize = 250;
             addEntries(f->RunCount, f->Capacity, {&f->RunX, &f->RunY, &f->RunLength}, 2, 4);
             return f;
         }},
        {"OL_Spray", 559 + 10 + 4 + 21 * 8, 569, 8,
         [] {
             auto s = std::make_unique<OL_Spray>();
             fillCommon(*s, 5);
             s->SprayPen = pen(SampleGreen, 1);
             addEntries(s->DotCount, s->Capacity, {&s->DotX, &s->DotY}, 20, 5);
             return s;
         }},
        {"OL_Blend", 559 + 10 + 4 + 3 * 12, 569, 12,
         [] {
             auto b = std::make_unique<OL_Blend>();
             fillCommon(*b, 6);
             b->BlendPen = pen(SampleBlue, 1);
             addEntries(b->DotCount, b->Capacity, {&b->DotX, &b->DotY, &b->DotColour}, 2, 6);
             return b;
         }},
        {"OL_Zoom", 559 + 10 + 4 + 2 * 12, 569, 12,
         [] {
             auto z = std::make_unique<OL_Zoom>();
             fillCommon(*z, 7);
             addEntries(z->DotCount, z->Capacity, {&z->DotX, &z->DotY, &z->DotColour}, 1, 7);
             return z;
         }},
        {"OL_Erase", 559 + 4 + 4 + 3 * 16, 563, 16,
         [] {
             auto e = std::make_unique<OL_Erase>();
             fillCommon(*e, 8);
             e->EraseSize = 33;
             addEntries(e->StampCount, e->Capacity, {&e->StampLeft, &e->StampTop, &e->StampRight, &e->StampBottom},
                        2, 8);
             return e;
         }},
        {"OL_EraseSpecial", 559 + 4 + 4 + 2 * 16 + 4, 563, 16,
         [] {
             auto e = std::make_unique<OL_EraseSpecial>();
             fillCommon(*e, 9);
             e->EraseSize = 12;
             e->EraseColourRaw = int32_t(0xF800);
             addEntries(e->StampCount, e->Capacity, {&e->StampLeft, &e->StampTop, &e->StampRight, &e->StampBottom},
                        1, 9);
             return e;
         }},
    };
}

} // namespace objectsamples
