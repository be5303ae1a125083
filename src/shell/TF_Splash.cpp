/*
 * Builds a frameless, fixed-size start-up window with picture, title, version and owner name, then
 * closes it by timer. The constructor only prepares the timer; showEvent starts it, so building
 * time does not shorten the display. accept() then ends the modal run.
 */
#include "shell/TF_Splash.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The program picture: a stylised garden plan (lawn, path, beds and trees).
QPixmap programPicture()
{
    QPixmap pm(499, 300);
    pm.fill(QColor(0xE8, 0xF0, 0xE0));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x30, 0x50, 0x30), 3));
    p.setBrush(QColor(0x8C, 0xC0, 0x6C));
    p.drawRect(20, 20, 459, 260);                     // the lot
    p.setBrush(QColor(0xD8, 0xC8, 0xA0));
    p.drawRect(220, 20, 60, 260);                     // the path
    p.setBrush(QColor(0x70, 0x50, 0x30));
    p.drawRoundedRect(40, 40, 150, 50, 20, 20);       // beds
    p.drawRoundedRect(310, 200, 150, 60, 20, 20);
    p.setBrush(QColor(0x2E, 0x7D, 0x32));
    // Each point is a centre with radius 28, so the first tree spans x 52 to 108 and stays clear
    // of the path at 220.
    for (QPoint c : {QPoint(80, 180), QPoint(150, 230), QPoint(370, 80), QPoint(430, 130)})
        p.drawEllipse(c, 28, 28);                     // trees
    return pm;
}

} // namespace

TF_Splash::TF_Splash(const QString& ownerName, QWidget* parent) : QDialog(parent)
{
    setObjectName("TF_Splash");
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setFixedSize(521, 524);
    setAutoFillBackground(true);
    QPalette pal = palette();
    // The child labels inherit this palette, which gives them white text on navy.
    pal.setColor(QPalette::Window, QColor(0, 0, 128));  // navy
    pal.setColor(QPalette::WindowText, Qt::white);
    setPalette(pal);

    auto* panel = new QWidget(this);
    panel->setObjectName("Panel1");
    auto* picture = new QLabel(panel);
    picture->setObjectName("ProgramIcon");
    picture->setPixmap(programPicture());
    picture->setAlignment(Qt::AlignCenter);

    LAB_Title = new QLabel("Hortiplan", panel);
    LAB_Title->setObjectName("LAB_Title");
    QFont big = LAB_Title->font();
    big.setPointSize(28);
    big.setBold(true);
    LAB_Title->setFont(big);
    LAB_Title->setAlignment(Qt::AlignCenter);

    LAB_Version = new QLabel("4.0", panel);
    LAB_Version->setObjectName("LAB_Version");
    LAB_Version->setAlignment(Qt::AlignCenter);

    LAB_ClientInfo = new QLabel(ownerName, panel);
    LAB_ClientInfo->setObjectName("LAB_ClientInfo");
    LAB_ClientInfo->setAlignment(Qt::AlignCenter);
    // A hidden label takes no room in the layout, so an empty owner name leaves no gap.
    LAB_ClientInfo->setVisible(!ownerName.isEmpty());

    auto* inner = new QVBoxLayout(panel);
    inner->addWidget(picture);
    inner->addWidget(LAB_Title);
    inner->addWidget(LAB_Version);
    inner->addWidget(LAB_ClientInfo);
    inner->addStretch();
    auto* outer = new QVBoxLayout(this);
    // These margins leave 521 - 22 = 499 by 524 - 24 = 500 pixels for the panel, as wide as the
    // picture.
    outer->setContentsMargins(11, 12, 11, 12);
    outer->addWidget(panel);

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(2500);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, [this] {
        Timer1->stop();
        accept();
    });

    // The screen's geometry includes its offset on the desktop. For 1920 x 1080 at the origin,
    // centre (959, 539) minus (260, 261) puts the corner at (699, 278). Without a primary screen
    // the position is left to the system.
    if (QScreen* s = QGuiApplication::primaryScreen())
        move(s->geometry().center() - rect().center());
}

void TF_Splash::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Starting a running timer restarts it, so showing the window again gives the full interval.
    Timer1->start();
}
