/*
 * Draws the four toolbar icons with QPainter into a transparent 16 x 16 premultiplied image.
 * DrawToolbarIcon prepares the image and an antialiased painter, then hands the painter to one
 * drawing function per icon. Three icons share the page shape, and each function paints back to
 * front, so later shapes cover earlier ones.
 */
#include "toolbar_icons.h"

#include <QPainter>
#include <QPainterPath>

namespace velpe {
namespace {

const QColor Outline(64, 64, 64);
const QColor Paper(255, 255, 255);
const QColor Fold(210, 210, 210);
const QColor Lines(150, 150, 170);

// A page with its top-right corner folded over, inside (left, top) to
// (left + 9, top + 12).
void DrawPage(QPainter& p, int left, int top) {
    QPainterPath page;
    // Coordinates end in .5 so that a 1-pixel antialiased pen falls on pixel centres and stays
    // sharp instead of spreading over two pixels.
    page.moveTo(left + 0.5, top + 0.5);
    page.lineTo(left + 6.5, top + 0.5);
    page.lineTo(left + 9.5, top + 3.5);
    page.lineTo(left + 9.5, top + 12.5);
    page.lineTo(left + 0.5, top + 12.5);
    page.closeSubpath();
    p.setPen(QPen(Outline, 1));
    p.setBrush(Paper);
    p.drawPath(page);
    QPainterPath corner;
    // The open triangle is filled as if closed; drawn after the page, its fold colour covers the
    // page's corner, outlined with the page's pen.
    corner.moveTo(left + 6.5, top + 0.5);
    corner.lineTo(left + 6.5, top + 3.5);
    corner.lineTo(left + 9.5, top + 3.5);
    p.setBrush(Fold);
    p.drawPath(corner);
}

// At (3, 1) the page spans pixels 3 to 12 across and 1 to 13 down, near the middle of the image.
void DrawNewPage(QPainter& p) { DrawPage(p, 3, 1); }

void DrawOpenFolder(QPainter& p) {
    // The page sticks out of the folder.
    DrawPage(p, 5, 0);
    p.setPen(QPen(Lines, 1));
    p.drawLine(7, 5, 12, 5);
    p.drawLine(7, 7, 12, 7);
    // Back of the folder with its tab.
    p.setPen(QPen(QColor(140, 100, 20), 1));
    p.setBrush(QColor(230, 180, 60));
    QPainterPath back;
    back.moveTo(0.5, 4.5);
    back.lineTo(4.5, 4.5);
    back.lineTo(5.5, 6.5);
    back.lineTo(5.5, 14.5);
    back.lineTo(0.5, 14.5);
    back.closeSubpath();
    p.drawPath(back);
    // The open front flap.
    QPainterPath front;
    // Drawn after the back, the flap covers the lower part of both the back and the page.
    front.moveTo(0.5, 14.5);
    front.lineTo(3.5, 8.5);
    front.lineTo(15.5, 8.5);
    front.lineTo(12.5, 14.5);
    front.closeSubpath();
    p.setBrush(QColor(250, 210, 90));
    p.drawPath(front);
}

void DrawSaveDiskette(QPainter& p) {
    DrawPage(p, 0, 0);
    p.setPen(QPen(Lines, 1));
    p.drawLine(2, 4, 6, 4);
    p.drawLine(2, 6, 6, 6);
    // The diskette over the page's lower right.
    const QRectF body(5.5, 5.5, 10, 10);
    p.setPen(QPen(QColor(20, 30, 80), 1));
    p.setBrush(QColor(50, 80, 170));
    p.drawRect(body);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(235, 235, 235));
    p.drawRect(QRectF(7.5, 6, 6, 4));  // label
    p.setBrush(QColor(180, 190, 200));
    p.drawRect(QRectF(8, 12, 5, 3.5));  // shutter
    p.setBrush(QColor(50, 80, 170));
    p.drawRect(QRectF(11, 12.5, 1.5, 2.5));
}

void DrawAboutInformation(QPainter& p) {
    // The light centre at (6, 5) sits above and left of the circle's centre at (8, 8).
    QRadialGradient shade(QPointF(6, 5), 10);
    shade.setColorAt(0, QColor(120, 170, 255));
    shade.setColorAt(1, QColor(20, 70, 190));
    p.setPen(QPen(QColor(10, 40, 130), 1));
    p.setBrush(shade);
    p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(6.75, 2.75, 2.5, 2.5));           // the dot
    p.drawRoundedRect(QRectF(6.9, 6.5, 2.2, 6.5), 0.6, 0.6);  // the stem
    p.drawRect(QRectF(5.8, 6.5, 1.5, 1.2));                 // serif at the top
    p.drawRect(QRectF(5.8, 12, 4.4, 1.2));                  // foot
}

}  // namespace

QImage DrawToolbarIcon(ToolbarIcon icon) {
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    // A new QImage's pixels are undefined, so this fill provides the transparent background.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    switch (icon) {
    case ToolbarIcon::NewPage: DrawNewPage(painter); break;
    case ToolbarIcon::OpenFolder: DrawOpenFolder(painter); break;
    case ToolbarIcon::SaveDiskette: DrawSaveDiskette(painter); break;
    case ToolbarIcon::AboutInformation: DrawAboutInformation(painter); break;
    }
    // Ending the painter here leaves no active painter on the image that is returned.
    painter.end();
    return image;
}

}  // namespace velpe
