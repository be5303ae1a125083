#pragma once
// "Label List": the drawing's label list in an editable grid of labels and
// descriptions. The estimate editor keeps it open beside its pages (shown
// and hidden from its "Label List" menu); the drawing editor runs it
// modally. SetEntries fills the grid, GetEntries reads it back.

#include "drawing/model/DrawingInfo.h"

#include <QDialog>

class QPushButton;
class QTableWidget;

class TF_PlantList : public QDialog {
    Q_OBJECT
public:
    explicit TF_PlantList(QWidget* parent = nullptr);

    QTableWidget* SG_PlantList = nullptr;
    QPushButton* BBUT_Insert = nullptr;
    QPushButton* BBUT_Delete = nullptr;
    QPushButton* BBUT_Close = nullptr;

    // One row per entry; an empty list shows one empty row.
    void SetEntries(const LabelList& list);
    // The rows with a label or a description, in order.
    LabelList GetEntries() const;

    // "Insert": an empty row at the end, scrolled into view.
    void InsertRow();
    // "Delete": the selected row goes; the last row left is emptied instead.
    void DeleteRow();
};
