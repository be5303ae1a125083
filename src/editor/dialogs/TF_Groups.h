#pragma once
// "Object List": every drawing object and every group as check lists (the
// check mark is the visible flag) with the commands that reorder, delete,
// name, regroup, lock and combine objects and add or rename groups.
// Created once per editor; "&Close" only hides it.

#include "drawing/model/ListViews.h"

#include <QDialog>

#include <functional>
#include <optional>
#include <memory>

class OL_DrawItemList;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QToolButton;

// The name prompt: "Description :" with OK and Cancel.
class TF_Description : public QDialog {
    Q_OBJECT
public:
    explicit TF_Description(const QString& text, QWidget* parent = nullptr);
    QString Text() const;
    class QLineEdit* ED_Description = nullptr;
};

class TF_Groups : public QDialog {
    Q_OBJECT
public:
    explicit TF_Groups(QWidget* parent = nullptr);
    ~TF_Groups() override;

    // Binds the list (borrowed; none unbinds) and rebuilds both lists.
    void Bind(OL_DrawItemList* list);
    // Run before most commands: the editor finishes the object in progress.
    void SetPrepare(std::function<void()> prepare) { prepare_ = std::move(prepare); }
    // Every change to the list runs through edit (the editor's one door into
    // the drawing, so that it is one step of its history); unset: at once.
    using Edit = std::function<void(const QString& what, const std::function<void()>& change)>;
    void SetEdit(Edit edit) { edit_ = std::move(edit); }
    // Run after a command changed the plan, to show it.
    void SetChanged(std::function<void()> changed) { changed_ = std::move(changed); }
    void SelectEntry(int index);

    void MoveToStart();
    void MoveUp();
    void MoveDown();
    void MoveToEnd();
    void DeleteItem();
    void ModifyItem();
    void ChangeGroup();
    void LockItem();
    void CombineItems();
    void UncombineItems();
    void NewGroup();
    void ModifyGroup();

    QListWidget* LB_Objects = nullptr;
    QListWidget* LB_Groups = nullptr;
    // The chosen object's exact area and perimeter, when it is a closed shape.
    QLabel* LAB_Measure = nullptr;

private:
    class CheckList;
    void objectChecked(QListWidgetItem* item);
    void groupChecked(QListWidgetItem* item);
    void prepare();
    void changed();
    void edit(const QString& what, const std::function<void()>& change);
    void select(int index);
    int selected() const;
    void showMeasure();
    std::optional<QString> askName(const QString& start);

    OL_DrawItemList* list_ = nullptr;
    std::unique_ptr<CheckList> objects_;
    std::unique_ptr<CheckList> groups_;
    std::function<void()> prepare_;
    std::function<void()> changed_;
    Edit edit_;
};
