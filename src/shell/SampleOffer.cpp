#include "shell/SampleOffer.h"

#include "platform/DataHome.h"
#include "project/VEKFile.h"
#include "settings/ProgramSettings.h"
#include "shell/SampleProject.h"
#include "shell/TF_Control2.h"

#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

SampleOffer::SampleOffer(TF_Control2& manager)
    : QFrame(&manager), manager_(manager), window_(&manager), backdrop_(manager.PAN_BackDrop)
{
    setObjectName("PAN_SampleOffer");
    setFrameShape(QFrame::StyledPanel);
    auto* text = new QLabel(QStringLiteral("New to Hortiplan? \"%1\" is a front garden already drawn, "
                                           "measured and priced: open it to see a plan, its trace areas, "
                                           "its estimate and the report.")
                                .arg(SampleProjectName),
                            this);
    text->setObjectName("LAB_SampleOffer");
    text->setWordWrap(true);
    BBUT_OpenSample = new QPushButton(QStringLiteral("Open the sample project"), this);
    BBUT_OpenSample->setObjectName("BBUT_OpenSample");
    QFont bold = BBUT_OpenSample->font();
    bold.setBold(true);
    BBUT_OpenSample->setFont(bold);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(BBUT_OpenSample, 0, Qt::AlignHCenter);
    setFixedWidth(360);
    connect(BBUT_OpenSample, &QPushButton::clicked, this, [this] { manager_.OpenFile(SamplePath()); });

    opened_ = programsettings::projectOpenedOnce();
    window_->installEventFilter(this);
    backdrop_->installEventFilter(this);
    Refresh();
}

QString SampleOffer::SamplePath() { return SampleProjectPath(datahome::sub("Drawings")); }

void SampleOffer::Refresh()
{
    const bool offer = !opened_ && backdrop_->isHidden() && QFileInfo::exists(SamplePath());
    setVisible(offer);
    if (offer) {
        place();
        raise();
    }
}

void SampleOffer::place()
{
    adjustSize();
    const QRect area = window_->rect();
    move(area.center().x() - width() / 2, area.center().y() - height() / 2);
}

void SampleOffer::noteOpenedProject()
{
    // Only a project read from a file counts: "New" leaves the offer for
    // when that project is closed again.
    const OL_VEKFile* project = manager_.project();
    if (opened_ || !project || project->FileName().isEmpty())
        return;
    opened_ = true;
    // Not remembered when the settings file cannot be written: the offer
    // comes back next time, which does no harm.
    programsettings::setProjectOpenedOnce();
}

bool SampleOffer::eventFilter(QObject* watched, QEvent* event)
{
    // Events also arrive while the manager is being destroyed: only the
    // pointers kept at construction are compared, and the manager itself is
    // asked only when its project is shown.
    if (watched == backdrop_) {
        if (event->type() == QEvent::ShowToParent)
            noteOpenedProject();
        if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)
            Refresh();
    } else if (watched == window_ && event->type() == QEvent::Resize && isVisibleTo(window_)) {
        place();
    }
    return QFrame::eventFilter(watched, event);
}
