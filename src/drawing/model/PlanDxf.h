#pragma once
// The plan as a DXF drawing: model space at 1 : 1 in real-world units
// (metres for a metric drawing, feet for an imperial one), y pointing up,
// every group a layer of its name. The figures are the plan's own vector
// painting, in the drawing's own entities where it has them: circles,
// ellipses, arcs, curves as splines, texts, solid areas as hatches.
// Pictures and the objects that exist only as pixels are images: PNG files
// beside the DXF file that it refers to by name, or left out and counted
// when only lines are wanted.

#include "drawing/model/PlanPages.h"
#include "platform/SaveFile.h"

#include <QByteArray>
#include <QString>

#include <vector>

struct PlanDxfOptions {
    // Pictures and pixel-only objects are left out rather than written as
    // images.
    bool linesOnly = false;
    // The images are named <base>_<n>.png (see DxfImageBaseName).
    QString imageBaseName = QStringLiteral("plan");
};

struct PlanDxfImage {
    QString fileName;  // a bare file name, to be written beside the DXF file
    QByteArray png;
};

struct PlanDxfResult {
    QString message;  // the program's message; empty when written
    QByteArray bytes; // the DXF file
    std::vector<PlanDxfImage> images;
    // Pictures and pixel-only objects left out (lines only).
    int imagesLeftOut = 0;
    explicit operator bool() const { return message.isEmpty(); }
};

PlanDxfResult WritePlanDxf(const PlanSource& plan, const O_Scale& scale, const PlanDxfOptions& options = {});

// The images' base name for a DXF file: its own name, with only letters,
// digits, '-' and '_' (a reader on any system finds the files by it).
QString DxfImageBaseName(const QString& dxfPath);

// The DXF file at path and its images beside it: every file is ready on the
// disk before any replaces an old one.
SaveResult SavePlanDxf(const QString& path, const PlanDxfResult& dxf);

// The note for images left out of a lines-only DXF file; empty for none.
QString DxfImagesLeftOutNote(int count);
