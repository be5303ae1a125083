#pragma once
// The type table: the class names that object records may carry and the
// object each one creates. A name outside the table cannot be read, and the
// rest of the stream cannot be interpreted after it.
//
// A new family of drawing objects is one class and one line here:
// - the class derives from OL_DrawItem (from OL_PointItem or OL_Shape when
//   it is made of a few stored points), writes and reads its record after
//   the common one, and overrides the operations it needs: the seven of the
//   base and the drawing steps its tool uses (StartAt, DragTo, ClickAt,
//   FinishDrawing, ...); the editor drives it through those alone;
// - its line goes into the table in DrawItemTypes.cpp;
// - the object stream test needs a sample of it, or its reverse check fails.

#include <QString>
#include <QStringList>
#include <memory>

class OL_DrawItem;

class DrawItemFactory {
public:
    virtual ~DrawItemFactory() = default;
    // A new, empty object of the class, or none for a name outside the table.
    virtual std::unique_ptr<OL_DrawItem> Create(const QString& className) const = 0;
};

// The program's table: every drawing object class there is.
const DrawItemFactory& StandardDrawItems();
// The class names of the standard table.
QStringList StandardDrawItemNames();
