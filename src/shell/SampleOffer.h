#pragma once
// The manager's empty window offers the sample project of the data home
// ("Open the sample project") until a project file has been opened once on
// this data home; the first opened project is remembered in the program
// settings, so the offer stays away from then on.

#include <QFrame>

class QPushButton;
class TF_Control2;

class SampleOffer : public QFrame {
    Q_OBJECT
public:
    // A child of the manager, kept in the middle of its empty window.
    explicit SampleOffer(TF_Control2& manager);

    // Shown when the manager shows no project, the sample project is in the
    // data home's drawing folder and no project has been opened yet.
    void Refresh();
    // The sample project's file.
    static QString SamplePath();

    QPushButton* BBUT_OpenSample = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();
    void noteOpenedProject();

    TF_Control2& manager_;
    QWidget* window_;    // the manager
    QWidget* backdrop_;  // its project panel
    bool opened_ = false;
};
