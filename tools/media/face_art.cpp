// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "face_art.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "paint_kit.h"

namespace vex::media {
namespace {

// Faces are painted four times larger than their file and then scaled down, which softens
// every edge the way a brush does.
constexpr int kOversample = 4;

// Fills the whole picture square, so it has to be the first call of each face painter; run later
// it would wipe out what is already there. The gradient is centred a little above the middle and
// ends at radius 90. The bottom corners lie about 94 units from its centre, and Qt pads a gradient
// past its last stop, so they get the plain edge colour.
void paintBackdrop(QPainter& p, const QColor& centre, const QColor& edge)
{
    QRadialGradient gradient(QPointF(62.5, 55), 90);
    gradient.setColorAt(0.0, centre);
    gradient.setColorAt(1.0, edge);
    p.fillRect(QRectF(0, 0, kFacePixels, kFacePixels), gradient);
}

// An almond-shaped eye opening between two corners, bulging by lidHeight above and below.
QPainterPath almond(QPointF inner, QPointF outer, double lidHeight)
{
    // A quadratic curve rises only half way to its control point, so the factor 2 lifts the upper
    // lid by exactly lidHeight at the middle, and 1.4 drops the lower lid by 0.7 of it. With
    // lidHeight 3.2 the opening reaches 3.2 above the line between the corners and 2.24 below. The
    // second curve ends at inner, which closes the outline for filling and clipping.
    const QPointF middle = (inner + outer) / 2.0;
    QPainterPath path(inner);
    path.quadTo(middle + QPointF(0, -2 * lidHeight), outer);
    path.quadTo(middle + QPointF(0, 1.4 * lidHeight), inner);
    return path;
}

// Paints from back to front: coloured disc, pupil, glint. Both inner discs scale with the radius,
// so 3.4 gives a pupil of 1.53 and a glint of 0.85. The pen and brush are left changed, and the
// disc may be larger than the eye opening, so the caller wraps this in save, clip and restore.
void paintIris(QPainter& p, QPointF centre, double radius, const QColor& colour)
{
    paintShape(p, ellipsePath(centre, radius, radius),
               litVolume(centre, radius, colour.lighter(160), colour, colour.darker(250)), QColor(20, 15, 15), 0.4);
    // Without this the ellipses below would be outlined with whatever pen was last set, which
    // would thicken the pupil and ring the glint.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(10, 8, 8));
    p.drawEllipse(centre, radius * 0.45, radius * 0.45);
    p.setBrush(QColor(255, 255, 255, 230));
    p.drawEllipse(centre + QPointF(-radius * 0.35, -radius * 0.4), radius * 0.25, radius * 0.25);
}

// Draws count curves fanned evenly about one guide curve from root through bend to tip. The
// strands take no notice of the shape they lie on, so callers that decorate a lock of hair set a
// clip path first. Afterwards the painter keeps the last strand's pen and no brush.
void paintStrands(QPainter& p, QPointF from, QPointF bend, QPointF to, int count, double spread, const QColor& colour,
                  double width)
{
    for (int i = 0; i < count; ++i) {
        // Centres the strands on the guide. Nine strands with spread 16 get offsets from -8 to 8
        // in steps of 2; four with spread 6 get -3, -1, 1 and 3. A single strand gets 0, and the
        // max keeps its divisor from being zero.
        const double offset = spread * (i - (count - 1) / 2.0) / std::max(1, count - 1);
        // The offset counts 0.3 at the root, in full at the bend and 1.2 at the tip, so the
        // strands start bunched together and spread as they fall.
        QPainterPath strand(from + QPointF(offset * 0.3, 0));
        strand.quadTo(bend + QPointF(offset, 0), to + QPointF(offset * 1.2, 0));
        QColor c = colour;
        // Varies the opacity in a fixed pattern, so strands look uneven yet every run paints the
        // same picture. (i * 7) % 5 runs 0, 2, 4, 1, 3 and repeats, giving 0.35, 0.5, 0.65, 0.425
        // and 0.575. It replaces any alpha the caller put in colour.
        c.setAlphaF(static_cast<float>(0.35 + 0.3 * ((i * 7) % 5) / 4.0));
        p.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(strand);
    }
}

// A neck from under the chin down into a garment across the bottom edge.
void paintNeckAndShoulders(QPainter& p, double neckHalfWidth, double neckTop, const QColor& skin, const QColor& cloth)
{
    // The outline is left open along the top. Qt fills an open path as if it were closed but
    // strokes only the segments that were added, and the head painted afterwards covers this edge.
    // The sides widen by 2 units towards the bottom.
    QPainterPath neck(QPointF(62.5 - neckHalfWidth, neckTop));
    neck.lineTo(QPointF(62.5 - neckHalfWidth - 2, 126));
    neck.lineTo(QPointF(62.5 + neckHalfWidth + 2, 126));
    neck.lineTo(QPointF(62.5 + neckHalfWidth, neckTop));
    // Both ends share the same y, so the shade changes only from left to right. The plain skin
    // colour sits at 40 percent of the width and the right end is the darkest, which puts the
    // light on the left. For a half width of 14 the brightest column is near x = 59.7.
    QLinearGradient shade(QPointF(62.5 - neckHalfWidth, 0), QPointF(62.5 + neckHalfWidth, 0));
    shade.setColorAt(0.0, skin.darker(220));
    shade.setColorAt(0.4, skin);
    shade.setColorAt(1.0, skin.darker(260));
    paintShape(p, neck, shade, skin.darker(300), 0.5);
    // The garment goes over the neck and hides its lower end. The collar sags between its two ends
    // at y = 112; its control point at 122 pulls the middle down half way, to 117, so skin shows
    // down to there.
    QPainterPath shoulders(QPointF(0, 126));
    shoulders.cubicTo(QPointF(4, 112), QPointF(30, 108), QPointF(62.5 - neckHalfWidth - 3, 112));
    shoulders.quadTo(QPointF(62.5, 122), QPointF(62.5 + neckHalfWidth + 3, 112));
    shoulders.cubicTo(QPointF(95, 108), QPointF(121, 112), QPointF(125, 126));
    shoulders.closeSubpath();
    paintShape(p, shoulders, litVolume(QPointF(62.5, 120), 60, cloth.lighter(150), cloth, cloth.darker(250)),
               cloth.darker(300), 0.6);
}

// Face 1, the wild: a pale face framed by long blonde hair, with dark eye make-up.
void paintBlonde(QPainter& p)
{
    // The layers go on from back to front: back hair, neck, dress, face, features, then fringe and
    // side locks. Each one hides the rough edges of those beneath, so moving a block changes what
    // covers what.
    paintBackdrop(p, QColor(120, 50, 140), QColor(18, 6, 26));
    const QColor goldLight(255, 240, 170);
    const QColor gold(226, 182, 82);
    const QColor goldDark(140, 92, 30);

    QPainterPath backHair(QPointF(62, 8));
    backHair.cubicTo(QPointF(22, 8), QPointF(10, 45), QPointF(14, 80));
    backHair.cubicTo(QPointF(16, 100), QPointF(6, 115), QPointF(10, 126));
    backHair.lineTo(QPointF(115, 126));
    backHair.cubicTo(QPointF(119, 115), QPointF(109, 100), QPointF(111, 80));
    backHair.cubicTo(QPointF(115, 45), QPointF(102, 8), QPointF(62, 8));
    // The gradient is given in picture coordinates, not relative to a shape. The fringe and the
    // side locks reuse it below, so their tones run on from the back hair instead of starting
    // afresh in every piece.
    QLinearGradient hairShade(QPointF(30, 10), QPointF(95, 125));
    hairShade.setColorAt(0.0, goldLight);
    hairShade.setColorAt(0.45, gold);
    hairShade.setColorAt(1.0, goldDark);
    paintShape(p, backHair, hairShade, goldDark.darker(130), 0.6);
    // The clip stays on the painter until restore, so each clipped section has its own save. It is
    // needed here because strands leave the hair: the outermost of the nine on the left ends at 14
    // - 8 * 1.2 = 4.4, while the hair's edge there is near x = 10.
    p.save();
    p.setClipPath(backHair);
    paintStrands(p, QPointF(40, 20), QPointF(14, 70), QPointF(14, 124), 9, 16, goldLight, 0.9);
    paintStrands(p, QPointF(85, 20), QPointF(112, 70), QPointF(112, 124), 9, 16, goldLight, 0.9);
    paintStrands(p, QPointF(45, 25), QPointF(22, 75), QPointF(24, 124), 6, 12, goldDark, 0.8);
    paintStrands(p, QPointF(80, 25), QPointF(103, 75), QPointF(101, 124), 6, 12, goldDark, 0.8);
    p.restore();

    // Neck and a black neckline.
    QPainterPath neck(QPointF(50, 84));
    neck.lineTo(QPointF(49, 110));
    neck.quadTo(QPointF(62, 118), QPointF(76, 110));
    neck.lineTo(QPointF(75, 84));
    // Runs from dark at the top to light at the bottom, so the neck looks shaded by the chin. The
    // face is painted later and covers the neck from y = 84 down to its own lower edge at 95.
    QLinearGradient neckShade(QPointF(0, 84), QPointF(0, 110));
    neckShade.setColorAt(0.0, QColor(190, 150, 135));
    neckShade.setColorAt(1.0, QColor(240, 220, 210));
    paintShape(p, neck, neckShade, QColor(0, 0, 0, 0), 0);
    QPainterPath dress(QPointF(34, 126));
    dress.lineTo(QPointF(40, 110));
    dress.quadTo(QPointF(62, 124), QPointF(85, 110));
    dress.lineTo(QPointF(91, 126));
    paintShape(p, dress, QColor(25, 12, 30), QColor(0, 0, 0), 0.5);

    QPainterPath face(QPointF(62.5, 24));
    face.cubicTo(QPointF(84, 24), QPointF(89, 46), QPointF(87, 62));
    face.cubicTo(QPointF(85, 80), QPointF(73, 95), QPointF(62.5, 95));
    face.cubicTo(QPointF(52, 95), QPointF(40, 80), QPointF(38, 62));
    face.cubicTo(QPointF(36, 46), QPointF(41, 24), QPointF(62.5, 24));
    paintShape(p, face,
               litVolume(QPointF(62.5, 58), 40, QColor(255, 248, 242), QColor(244, 222, 210), QColor(196, 150, 140)),
               QColor(170, 120, 110), 0.5);
    paintGlow(p, QPointF(47, 74), 8, 5, QColor(235, 120, 130, 90));
    paintGlow(p, QPointF(78, 74), 8, 5, QColor(235, 120, 130, 90));

    // Smoky lids, lined eyes with winged tips and lashes.
    for (const int side : {-1, 1}) {
        // side is -1 for the left half of the picture and 1 for the right, and multiplying every
        // horizontal distance by it mirrors one description about x = 62.5. Here the eye centres
        // come out at 51 and 74.
        const double x = 62.5 + side * 11.5;
        paintGlow(p, QPointF(x + side * 1.5, 58), 11, 8, QColor(40, 10, 45, 220));
        const QPointF inner(62.5 + side * 5, 61);
        const QPointF outer(62.5 + side * 18.5, 59.5);
        // The same path is first painted as the white of the eye and then used as the clip for the
        // iris. The iris spans y 57.1 to 63.9, while the opening ends near 62.5, so the clip lets
        // the lower lid cut it off. The white is painted before the clip is set, which keeps its
        // 1.6 wide outline whole.
        const QPainterPath opening = almond(inner, outer, 3.2);
        paintShape(p, opening, QColor(248, 245, 240), QColor(10, 5, 10), 1.6);
        p.save();
        p.setClipPath(opening);
        paintIris(p, QPointF(x, 60.5), 3.4, QColor(70, 120, 170));
        p.restore();
        QPainterPath wing(outer);
        wing.quadTo(outer + QPointF(side * 3, -1), outer + QPointF(side * 5, -4));
        p.setPen(QPen(QColor(10, 5, 10), 1.4, Qt::SolidLine, Qt::RoundCap));
        // Drawing a path with a brush set would fill the area between the curve and its chord.
        // This setting also serves the brow below and, after the loop, the nose line, neither of
        // which clears the brush itself.
        p.setBrush(Qt::NoBrush);
        p.drawPath(wing);
        for (int lash = 0; lash < 4; ++lash) {
            // Places the lashes at 0.45, 0.6, 0.75 and 0.9 of the way from the inner to the outer
            // corner, so they crowd the outer half of the lid. The roots are lifted 3.8 from the
            // line between the corners, slightly more than the lid's own height of 3.2.
            const double along = 0.45 + 0.15 * lash;
            const QPointF root = inner + (outer - inner) * along + QPointF(0, -3.8);
            p.setPen(QPen(QColor(10, 5, 10), 0.8, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(root, root + QPointF(side * 1.4, -2.2));
        }
        QPainterPath brow(QPointF(62.5 + side * 5, 50));
        brow.quadTo(QPointF(62.5 + side * 12, 45), QPointF(62.5 + side * 20, 49));
        p.setPen(QPen(QColor(120, 80, 40), 1.3, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(brow);
    }

    // A soft nose and full red lips.
    QPainterPath nose(QPointF(61, 64));
    nose.quadTo(QPointF(59, 72), QPointF(58.5, 75));
    nose.quadTo(QPointF(62.5, 78), QPointF(66.5, 75));
    p.setPen(QPen(QColor(180, 130, 120, 160), 0.9, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(nose);
    QPainterPath lips(QPointF(53, 83));
    lips.cubicTo(QPointF(57, 79), QPointF(60, 80), QPointF(62.5, 81));
    lips.cubicTo(QPointF(65, 80), QPointF(68, 79), QPointF(72, 83));
    lips.cubicTo(QPointF(67, 89), QPointF(58, 89), QPointF(53, 83));
    paintShape(p, lips,
               litVolume(QPointF(62.5, 84), 10, QColor(255, 110, 120), QColor(200, 20, 40), QColor(110, 0, 20)),
               QColor(110, 0, 20), 0.5);
    p.setPen(QPen(QColor(90, 0, 15), 0.8));
    p.drawLine(QPointF(54, 83), QPointF(71, 83));
    paintGlow(p, QPointF(60, 85.5), 3, 1.2, QColor(255, 255, 255, 140));

    // Side-swept fringe and the front locks that frame the cheeks.
    QPainterPath fringe(QPointF(36, 58));
    fringe.cubicTo(QPointF(32, 30), QPointF(48, 16), QPointF(66, 17));
    fringe.cubicTo(QPointF(84, 18), QPointF(92, 32), QPointF(90, 50));
    fringe.cubicTo(QPointF(84, 38), QPointF(74, 34), QPointF(64, 35));
    fringe.cubicTo(QPointF(56, 38), QPointF(48, 42), QPointF(42, 50));
    fringe.cubicTo(QPointF(40, 54), QPointF(38, 56), QPointF(36, 58));
    paintShape(p, fringe, hairShade, goldDark.darker(120), 0.5);
    p.save();
    p.setClipPath(fringe);
    paintStrands(p, QPointF(70, 19), QPointF(55, 28), QPointF(41, 50), 6, 8, goldLight, 0.8);
    paintStrands(p, QPointF(72, 20), QPointF(84, 28), QPointF(89, 47), 4, 6, goldDark, 0.7);
    p.restore();
    for (const int side : {-1, 1}) {
        // Each lock hangs from a point 24 units off the centre line and widens to between 32 and
        // 44 units at y = 124, that is x = 94.5 to 106.5 on the right. It comes after the face so
        // that it overlaps the cheeks.
        QPainterPath lock(QPointF(62.5 + side * 24, 40));
        lock.cubicTo(QPointF(62.5 + side * 22, 70), QPointF(62.5 + side * 24, 95), QPointF(62.5 + side * 32, 124));
        lock.lineTo(QPointF(62.5 + side * 44, 124));
        lock.cubicTo(QPointF(62.5 + side * 36, 90), QPointF(62.5 + side * 34, 60), QPointF(62.5 + side * 24, 40));
        paintShape(p, lock, hairShade, goldDark, 0.4);
        p.save();
        p.setClipPath(lock);
        paintStrands(p, QPointF(62.5 + side * 25, 45), QPointF(62.5 + side * 27, 85), QPointF(62.5 + side * 38, 123), 4,
                     6, goldLight, 0.7);
        p.restore();
    }
}

// Face 2: a grey-blue zombie with one staring eye; the other is stitched shut.
void paintZombie(QPainter& p)
{
    // The ears are painted before the head, which then covers roughly their inner halves: they are
    // centred on x = 27.5 and 97.5, and the head's sides lie near 27 and 97. Hollows and dark
    // rings follow on the bare skin, before the eyes, so they cannot dull them.
    paintBackdrop(p, QColor(80, 100, 50), QColor(12, 18, 8));
    paintNeckAndShoulders(p, 14, 100, QColor(110, 130, 150), QColor(70, 55, 40));
    for (const int side : {-1, 1}) {
        const QPointF ear(62.5 + side * 35, 66);
        paintShape(p, ellipsePath(ear, 6, 10),
                   litVolume(ear, 10, QColor(170, 190, 205), QColor(110, 130, 150), QColor(40, 52, 68)),
                   QColor(25, 32, 45), 0.6);
    }
    QPainterPath head(QPointF(60, 14));
    head.cubicTo(QPointF(92, 12), QPointF(100, 40), QPointF(97, 66));
    head.cubicTo(QPointF(95, 92), QPointF(82, 112), QPointF(64, 114));
    head.cubicTo(QPointF(44, 115), QPointF(30, 96), QPointF(27, 70));
    head.cubicTo(QPointF(25, 38), QPointF(34, 16), QPointF(60, 14));
    paintShape(p, head,
               litVolume(QPointF(62, 60), 52, QColor(196, 212, 224), QColor(120, 142, 164), QColor(40, 52, 68)),
               QColor(25, 32, 45), 0.8);
    // Hollow cheeks and dark rings about the eyes.
    paintGlow(p, QPointF(40, 84), 9, 12, QColor(40, 50, 80, 150));
    paintGlow(p, QPointF(86, 84), 8, 12, QColor(40, 50, 80, 150));
    paintGlow(p, QPointF(47, 56), 15, 13, QColor(50, 25, 60, 230));
    paintGlow(p, QPointF(79, 58), 13, 11, QColor(50, 25, 60, 200));

    // The staring eye: a bulging yellowed ball with red veins and a pin-point pupil.
    const QPointF eye(47, 56);
    paintShape(p, ellipsePath(eye, 10.5, 10),
               litVolume(eye, 11, QColor(255, 255, 235), QColor(232, 226, 190), QColor(160, 140, 110)),
               QColor(20, 10, 10), 1.0);
    p.setPen(QPen(QColor(190, 30, 30, 200), 0.5, Qt::SolidLine, Qt::RoundCap));
    // Each row is one vein, from near the rim towards the middle. All outer ends lie inside the
    // 10.5 by 10 ball, and the nearest inner end stops 4 units from its centre, clear of the iris
    // of radius 3. That is why this eye needs no clip; keep new veins within the same limits.
    const QPointF veins[][2] = {{{37, 55}, {43, 56}}, {{38, 60}, {43, 58}},   {{56, 53}, {51, 55}},
                                {{55, 60}, {51, 58}}, {{46, 46.5}, {47, 51}}, {{43, 65}, {45, 61}}};
    for (const auto& vein : veins) {
        p.drawLine(vein[0], vein[1]);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(150, 130, 40));
    p.drawEllipse(eye, 3, 3);
    p.setBrush(QColor(5, 5, 5));
    p.drawEllipse(eye, 1.6, 1.6);
    paintGlow(p, eye + QPointF(-3.5, -4), 2.5, 2, QColor(255, 255, 255, 230));

    // The other eye: a sunken lid sewn shut.
    QPainterPath lid(QPointF(70, 58));
    lid.quadTo(QPointF(79, 62), QPointF(88, 57));
    p.setPen(QPen(QColor(25, 15, 30), 1.4, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(lid);
    p.setPen(QPen(QColor(20, 20, 20), 0.8, Qt::SolidLine, Qt::RoundCap));
    for (int stitch = 0; stitch < 4; ++stitch) {
        // Four crosses at x = 72.5, 77, 81.5 and 86, each 3 units wide and so 1.5 apart. They span
        // y 56.5 to 62.5, which straddles the lid line where it sags to about 59.75.
        const double x = 72.5 + 4.5 * stitch;
        p.drawLine(QPointF(x - 1.5, 56.5), QPointF(x + 1.5, 62.5));
        p.drawLine(QPointF(x + 1.5, 56.5), QPointF(x - 1.5, 62.5));
    }

    // A stitched scar across the brow.
    QPainterPath scar(QPointF(44, 30));
    scar.quadTo(QPointF(62, 40), QPointF(84, 28));
    p.setPen(QPen(QColor(120, 40, 60), 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(scar);
    p.setPen(QPen(QColor(15, 15, 20), 0.7, Qt::SolidLine, Qt::RoundCap));
    for (int stitch = 0; stitch < 7; ++stitch) {
        // The half step puts each stitch in the middle of one of seven equal parts of the scar,
        // from about 0.07 to 0.93, so none sits on an end. pointAtPercent takes a fraction from 0
        // to 1, measured along the length, so the stitches follow the curve.
        const double t = (stitch + 0.5) / 7.0;
        const QPointF at = scar.pointAtPercent(t);
        p.drawLine(at + QPointF(-0.8, -3), at + QPointF(0.8, 3));
    }

    // Collapsed nose and a torn mouth with a few yellow teeth.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 20, 30));
    p.drawEllipse(QPointF(59, 77), 2, 3);
    p.drawEllipse(QPointF(67, 77), 2, 3);
    paintGlow(p, QPointF(63, 70), 6, 8, QColor(40, 50, 70, 100));
    QPainterPath mouth(QPointF(41, 93));
    mouth.lineTo(QPointF(47, 88));
    mouth.lineTo(QPointF(54, 91));
    mouth.lineTo(QPointF(61, 87));
    mouth.lineTo(QPointF(69, 91));
    mouth.lineTo(QPointF(76, 87));
    mouth.lineTo(QPointF(85, 90));
    mouth.quadTo(QPointF(78, 106), QPointF(63, 106));
    mouth.quadTo(QPointF(47, 105), QPointF(41, 93));
    paintShape(p, mouth, QColor(35, 8, 15), QColor(90, 60, 80), 0.8);
    p.save();
    // The teeth are placed on straight rows at y = 88 and y = 105, while the upper lip is a
    // zigzag. Clipping to the mouth trims the roots along that torn edge.
    p.setClipPath(mouth);
    paintGlow(p, QPointF(63, 104), 12, 5, QColor(120, 30, 50, 200));
    // Broken teeth: narrow, uneven and leaning, with gaps where some are gone.
    struct Tooth {
        // The middle of the tooth's root, in picture coordinates; its height comes from the row it
        // belongs to.
        double x;
        double length;
        double lean;  // degrees
        // True for a tooth hanging from the upper row, false for one standing on the lower row.
        bool upper;
    };
    const Tooth teeth[] = {{47, 6, -8, true}, {51.5, 4, 5, true}, {59, 7, -3, true},
                           {63, 5, 10, true}, {72, 6, -6, true},  {76.5, 3.5, 4, true},
                           {52, 4, 6, false}, {60, 5, -5, false}, {68, 4.5, 8, false}};
    for (const Tooth& tooth : teeth) {
        // Undoes this tooth's move and turn while keeping the mouth clip set outside the loop.
        // Without the pair the transforms would add up from tooth to tooth.
        p.save();
        // Moving first and rotating second makes the tooth turn about its own root, since Qt
        // applies the later transform to the coordinates first. In the other order it would swing
        // about the picture's origin.
        p.translate(tooth.x, tooth.upper ? 88 : 105);
        p.rotate(tooth.lean);
        // In the tooth's own coordinates the root is at y = 0. An upper tooth extends down from it
        // and a lower one up, hence the negative start. The first, with length 6, hangs from 88 to
        // 94 before it leans by -8 degrees. The shading below uses these coordinates too, so it
        // moves and turns with the tooth.
        const QRectF rect(-1.6, tooth.upper ? 0 : -tooth.length, 3.2, tooth.length);
        p.setPen(QPen(QColor(70, 60, 30), 0.4));
        p.setBrush(litVolume(rect.center(), 4, QColor(250, 240, 190), QColor(205, 185, 110), QColor(110, 90, 40)));
        p.drawRoundedRect(rect, 1.2, 1.2);
        p.restore();
    }
    p.restore();
    // Where the light catches the brow and the cheekbones.
    paintGlow(p, QPointF(54, 26), 14, 7, QColor(230, 240, 255, 70));
    paintGlow(p, QPointF(38, 70), 6, 4, QColor(220, 235, 250, 80));
    paintGlow(p, QPointF(86, 72), 5, 4, QColor(220, 235, 250, 60));

    // A few lank strands of hair.
    p.setPen(QPen(QColor(30, 30, 25, 220), 1.1, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Each row holds the start, the control point and the end of one curve. The strand bends
    // towards the middle point without passing through it.
    const QPointF strands[][3] = {{{50, 16}, {40, 20}, {33, 40}},
                                  {{58, 14}, {50, 18}, {44, 30}},
                                  {{68, 14}, {80, 18}, {88, 38}},
                                  {{74, 15}, {90, 22}, {95, 50}}};
    for (const auto& strand : strands) {
        QPainterPath path(strand[0]);
        path.quadTo(strand[1], strand[2]);
        p.drawPath(path);
    }
}

// Face 3: a black-and-white cartoon face with a dark eye mask.
void paintMasked(QPainter& p)
{
    paintBackdrop(p, QColor(235, 235, 235), QColor(90, 90, 90));
    const QColor ink(15, 15, 15);
    const QPointF centre(62.5, 68);
    paintShape(p, ellipsePath(centre, 40, 42),
               litVolume(centre, 46, QColor(255, 255, 255), QColor(232, 232, 232), QColor(150, 150, 150)), ink, 2.6);
    // Ears.
    for (const int side : {-1, 1}) {
        const QPointF ear(62.5 + side * 41, 70);
        paintShape(p, ellipsePath(ear, 7, 10),
                   litVolume(ear, 10, QColor(255, 255, 255), QColor(225, 225, 225), QColor(150, 150, 150)), ink, 2.2);
    }
    // Painting the head again with the same values puts it in front of the ears. They reach inward
    // to 34 units from the centre line and the head reaches out to 40, so their inner parts
    // disappear behind its outline.
    paintShape(p, ellipsePath(centre, 40, 42),
               litVolume(centre, 46, QColor(255, 255, 255), QColor(232, 232, 232), QColor(150, 150, 150)), ink, 2.6);

    // A flat black cap.
    QPainterPath cap(QPointF(22, 52));
    cap.cubicTo(QPointF(20, 20), QPointF(45, 10), QPointF(64, 10));
    cap.cubicTo(QPointF(88, 10), QPointF(106, 22), QPointF(104, 50));
    cap.cubicTo(QPointF(84, 40), QPointF(42, 40), QPointF(22, 52));
    QLinearGradient capShade(QPointF(40, 8), QPointF(80, 50));
    capShade.setColorAt(0.0, QColor(95, 95, 95));
    capShade.setColorAt(0.4, QColor(30, 30, 30));
    capShade.setColorAt(1.0, QColor(5, 5, 5));
    paintShape(p, cap, capShade, ink, 1.5);
    paintGlow(p, QPointF(50, 22), 10, 4, QColor(255, 255, 255, 70));

    // The mask: a band across the eyes with ties fluttering behind.
    QPainterPath mask(QPointF(24, 58));
    mask.cubicTo(QPointF(40, 50), QPointF(85, 50), QPointF(101, 58));
    mask.cubicTo(QPointF(103, 66), QPointF(100, 74), QPointF(96, 76));
    mask.cubicTo(QPointF(84, 72), QPointF(72, 74), QPointF(62.5, 71));
    mask.cubicTo(QPointF(53, 74), QPointF(41, 72), QPointF(29, 76));
    mask.cubicTo(QPointF(25, 72), QPointF(23, 64), QPointF(24, 58));
    QPainterPath ties(QPointF(25, 62));
    ties.cubicTo(QPointF(14, 56), QPointF(8, 60), QPointF(2, 52));
    ties.cubicTo(QPointF(8, 64), QPointF(14, 66), QPointF(25, 68));
    // Starts the second tie as a separate piece of the same path, with no line joining it to the
    // first, so one call paints both.
    ties.moveTo(QPointF(25, 65));
    ties.cubicTo(QPointF(14, 68), QPointF(9, 76), QPointF(3, 78));
    ties.cubicTo(QPointF(12, 80), QPointF(18, 74), QPointF(26, 70));
    // Shared by the ties and the mask, so both have the same tone at the same height. The ties
    // reach just below y = 76, where the padding of the last stop keeps them black.
    QLinearGradient maskShade(QPointF(0, 50), QPointF(0, 76));
    maskShade.setColorAt(0.0, QColor(70, 70, 70));
    maskShade.setColorAt(0.35, QColor(20, 20, 20));
    maskShade.setColorAt(1.0, QColor(0, 0, 0));
    // The ties go first so that the mask covers the ends where they meet it, at x = 25 to 26, just
    // inside its left edge.
    paintShape(p, ties, maskShade, ink, 1.0);
    paintShape(p, mask, maskShade, ink, 1.2);
    for (const int side : {-1, 1}) {
        const QPointF hole(62.5 + side * 16, 63);
        paintShape(p, ellipsePath(hole, 9, 7),
                   litVolume(hole, 9, QColor(255, 255, 255), QColor(240, 240, 240), QColor(170, 170, 170)), ink, 1.2);
        // Shifty eyes: both pupils look to the side.
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        // The offset is not multiplied by side, unlike the eye positions, so both pupils turn the
        // same way instead of mirroring each other. The pupil reaches 4 + 3.8 = 7.8 units from the
        // middle of a white 9 units wide to each side, so it stays inside without a clip.
        p.drawEllipse(hole + QPointF(4, 1), 3.8, 4.2);
        p.setBrush(QColor(255, 255, 255));
        p.drawEllipse(hole + QPointF(3, -0.8), 1.1, 1.1);
    }
    paintGlow(p, QPointF(45, 56), 8, 2, QColor(255, 255, 255, 90));

    // A button nose and a sly lopsided grin over a stubbly chin.
    paintShape(p, ellipsePath(QPointF(62.5, 81), 5.5, 4.5),
               litVolume(QPointF(62.5, 81), 6, QColor(120, 120, 120), QColor(40, 40, 40), QColor(0, 0, 0)), ink, 1.0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    // Positions of the dots as x and y. They are painted before the grin, which covers any dot it
    // meets.
    const double stubble[][2] = {{46, 99},  {52, 103}, {59, 106}, {66, 106}, {73, 104}, {79, 100}, {49, 104},
                                 {56, 108}, {63, 109}, {70, 108}, {77, 104}, {83, 96},  {42, 94}};
    for (const auto& dot : stubble) {
        p.drawEllipse(QPointF(dot[0], dot[1]), 0.9, 0.9);
    }
    QPainterPath grin(QPointF(45, 89));
    grin.cubicTo(QPointF(55, 94), QPointF(72, 94), QPointF(84, 85));
    grin.cubicTo(QPointF(78, 99), QPointF(56, 102), QPointF(45, 89));
    paintShape(p, grin, QColor(255, 255, 255), ink, 2.0);
    p.setPen(QPen(ink, 0.8));
    // Counting starts at 1 because the lines divide the teeth: four lines, at x = 56.5, 64, 71.5
    // and 79, make five teeth.
    for (int tooth = 1; tooth < 5; ++tooth) {
        const double x = 49 + 7.5 * tooth;
        p.drawLine(QPointF(x, 91 + 0.2 * tooth), QPointF(x, 96));
    }
    p.setPen(QPen(ink, 1.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(84, 85), QPointF(87, 82));
}

// Face 4: a green face with a big red mouth.
void paintGreen(QPainter& p)
{
    paintBackdrop(p, QColor(40, 70, 150), QColor(6, 10, 30));
    const QColor greenLight(200, 240, 130);
    const QColor green(100, 175, 55);
    const QColor greenDark(25, 70, 20);
    paintNeckAndShoulders(p, 13, 100, green, QColor(90, 30, 110));
    // Pointed ears behind the head.
    for (const int side : {-1, 1}) {
        // The tip is 60 units from the centre line, at x = 2.5 or 122.5. The root, 30 to 33 units
        // out, lies about where the head's edge does, so the ears have to come before the head for
        // the join to be hidden.
        QPainterPath ear(QPointF(62.5 + side * 30, 50));
        ear.quadTo(QPointF(62.5 + side * 50, 38), QPointF(62.5 + side * 60, 30));
        ear.quadTo(QPointF(62.5 + side * 50, 60), QPointF(62.5 + side * 33, 74));
        paintShape(p, ear, litVolume(QPointF(62.5 + side * 45, 45), 20, greenLight, green, greenDark),
                   greenDark.darker(150), 0.8);
    }
    QPainterPath head(QPointF(62.5, 12));
    head.cubicTo(QPointF(92, 12), QPointF(96, 40), QPointF(94, 62));
    head.cubicTo(QPointF(92, 90), QPointF(76, 116), QPointF(62.5, 116));
    head.cubicTo(QPointF(49, 116), QPointF(33, 90), QPointF(31, 62));
    head.cubicTo(QPointF(29, 40), QPointF(33, 12), QPointF(62.5, 12));
    paintShape(p, head, litVolume(QPointF(62.5, 60), 55, greenLight, green, greenDark), greenDark.darker(160), 0.8);
    paintGlow(p, QPointF(52, 26), 13, 7, QColor(240, 255, 210, 90));
    // Heavy brows and yellow eyes with slit pupils.
    for (const int side : {-1, 1}) {
        const QPointF eye(62.5 + side * 14, 52);
        paintGlow(p, eye + QPointF(0, -2), 11, 8, QColor(20, 50, 10, 170));
        paintShape(p, ellipsePath(eye, 7.5, 5.5),
                   litVolume(eye, 8, QColor(255, 255, 190), QColor(240, 200, 40), QColor(160, 90, 10)),
                   QColor(20, 30, 10), 1.0);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(10, 10, 5));
        p.drawEllipse(eye, 1.3, 4.5);
        p.setBrush(QColor(255, 255, 255, 220));
        // Left unmirrored on purpose of a single light: both glints sit up and to the left of
        // their pupils.
        p.drawEllipse(eye + QPointF(-2.5, -2), 1.2, 1.2);
        QPainterPath brow(QPointF(62.5 + side * 4, 46));
        brow.quadTo(QPointF(62.5 + side * 12, 40), QPointF(62.5 + side * 23, 44));
        p.setPen(QPen(greenDark.darker(140), 2.4, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(brow);
    }
    // A long hooked nose: a lit ridge, a shadowed side and two nostrils.
    paintGlow(p, QPointF(66, 68), 5, 10, QColor(20, 60, 15, 150));
    QPainterPath nose(QPointF(61, 56));
    nose.cubicTo(QPointF(60, 64), QPointF(56, 72), QPointF(58, 76));
    nose.cubicTo(QPointF(61, 79), QPointF(65, 78), QPointF(67, 75));
    p.setPen(QPen(greenDark, 0.9, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(nose);
    paintGlow(p, QPointF(60, 64), 2, 7, QColor(230, 255, 180, 150));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(15, 45, 10));
    p.drawEllipse(QPointF(60, 76), 1.6, 1.0);
    p.drawEllipse(QPointF(65.5, 76), 1.6, 1.0);
    // Cheekbones.
    paintGlow(p, QPointF(42, 72), 8, 5, QColor(20, 60, 15, 120));
    paintGlow(p, QPointF(83, 72), 8, 5, QColor(20, 60, 15, 120));
    // The wide red mouth: glossy lips round a dark grin with a row of teeth.
    QPainterPath mouth(QPointF(38, 84));
    mouth.cubicTo(QPointF(48, 80), QPointF(56, 82), QPointF(62.5, 83));
    mouth.cubicTo(QPointF(69, 82), QPointF(77, 80), QPointF(87, 84));
    mouth.cubicTo(QPointF(80, 104), QPointF(45, 104), QPointF(38, 84));
    paintShape(p, mouth,
               litVolume(QPointF(62.5, 90), 22, QColor(255, 120, 110), QColor(220, 20, 30), QColor(110, 0, 10)),
               QColor(70, 0, 5), 0.8);
    // A smaller outline inside the first leaves a red border that reads as the lips. At the centre
    // line the mouth spans y 83 to 99 and this opening about 87.6 to 94.4, so both lips are about
    // 4.6 thick. Changing one curve alone makes them uneven.
    QPainterPath inside(QPointF(43, 86.5));
    inside.cubicTo(QPointF(55, 88), QPointF(70, 88), QPointF(82, 86.5));
    inside.cubicTo(QPointF(74, 97), QPointF(51, 97), QPointF(43, 86.5));
    paintShape(p, inside, QColor(50, 0, 8), QColor(60, 0, 5), 0.4);
    p.save();
    p.setClipPath(inside);
    p.setPen(QPen(QColor(150, 150, 120), 0.4));
    p.setBrush(QColor(250, 248, 225));
    for (int tooth = 0; tooth < 8; ++tooth) {
        // Eight teeth of 4.5 fill x 45 to 81. They start at y = 85, above the opening, so the clip
        // shapes their tops to the lip.
        p.drawRect(QRectF(45 + 4.5 * tooth, 85, 4.5, 4.2));
    }
    p.restore();
    // These highlights lie on the lips, outside the opening, so they have to come after the
    // restore; under the clip they would vanish.
    paintGlow(p, QPointF(56, 83.5), 6, 1.3, QColor(255, 255, 255, 150));
    paintGlow(p, QPointF(62.5, 99), 8, 1.6, QColor(255, 200, 200, 120));
}

// Face 5: a red face screaming, with blank white eyes.
void paintScreamer(QPainter& p)
{
    paintBackdrop(p, QColor(160, 80, 20), QColor(8, 3, 2));
    // The head is painted over this garment, because the dropped jaw reaches y = 123 and so hangs
    // below the collar, which dips to 117.
    paintNeckAndShoulders(p, 15, 104, QColor(200, 30, 22), QColor(30, 30, 35));
    const QPointF centre(62.5, 64);
    // A long skull: narrow temples, wide cheekbones and a jaw dropped by the scream.
    QPainterPath head(QPointF(62.5, 8));
    head.cubicTo(QPointF(84, 8), QPointF(92, 28), QPointF(94, 48));
    head.cubicTo(QPointF(97, 72), QPointF(90, 98), QPointF(78, 113));
    head.cubicTo(QPointF(72, 120), QPointF(67, 123), QPointF(62.5, 123));
    head.cubicTo(QPointF(58, 123), QPointF(53, 120), QPointF(47, 113));
    head.cubicTo(QPointF(35, 98), QPointF(28, 72), QPointF(31, 48));
    head.cubicTo(QPointF(33, 28), QPointF(41, 8), QPointF(62.5, 8));
    paintShape(p, head, litVolume(centre, 58, QColor(255, 140, 110), QColor(215, 30, 22), QColor(80, 4, 4)),
               QColor(50, 0, 0), 0.9);
    // Furrowed brow and hollow cheeks.
    p.setPen(QPen(QColor(90, 0, 0, 170), 1.0, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    for (int furrow = 0; furrow < 3; ++furrow) {
        // Three creases 5 units apart. Each sags by half the 5 units its control point is lowered,
        // so the first runs from 24 down to 26.5 and up again.
        QPainterPath line(QPointF(50, 24 + 5 * furrow));
        line.quadTo(QPointF(62.5, 29 + 5 * furrow), QPointF(75, 24 + 5 * furrow));
        p.drawPath(line);
    }
    paintGlow(p, QPointF(40, 84), 7, 14, QColor(70, 0, 0, 160));
    paintGlow(p, QPointF(85, 84), 7, 14, QColor(70, 0, 0, 160));
    paintGlow(p, QPointF(52, 18), 12, 6, QColor(255, 210, 190, 90));
    paintGlow(p, QPointF(38, 64), 5, 4, QColor(255, 190, 170, 110));
    paintGlow(p, QPointF(88, 64), 4, 4, QColor(255, 190, 170, 80));
    // Glaring white eyes under angry brows.
    for (const int side : {-1, 1}) {
        const QPointF eye(62.5 + side * 15, 50);
        paintGlow(p, eye, 13, 10, QColor(60, 0, 0, 220));
        // The minus sign puts this corner on the side nearest the nose. It lies 2 above the eye's
        // centre and the outer corner 5 above, so both eyes slant down towards the nose; on the
        // left that is from (38.5, 45) to (55.5, 48). The brows slope the same way.
        QPainterPath slant(eye + QPointF(-side * 8, -2));
        slant.quadTo(eye + QPointF(0, -7), eye + QPointF(side * 9, -5));
        slant.quadTo(eye + QPointF(side * 4, 8), eye + QPointF(-side * 8, -2));
        paintGlow(p, eye, 12, 9, QColor(255, 240, 200, 110));
        paintShape(p, slant, litVolume(eye, 9, QColor(255, 255, 255), QColor(245, 245, 235), QColor(200, 190, 180)),
                   QColor(30, 0, 0), 1.0);
        QPainterPath brow(QPointF(62.5 + side * 3, 42));
        brow.lineTo(QPointF(62.5 + side * 25, 36));
        p.setPen(QPen(QColor(40, 0, 0), 3.0, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(brow);
    }
    // Flared nostrils.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 0, 0));
    p.drawEllipse(QPointF(58, 67), 2.6, 1.8);
    p.drawEllipse(QPointF(67, 67), 2.6, 1.8);
    paintGlow(p, QPointF(62.5, 62), 7, 8, QColor(255, 150, 120, 70));
    // The scream: a tall open mouth with fangs and a tongue.
    const QPointF mouthCentre(62.5, 94);
    paintShape(p, ellipsePath(mouthCentre, 14, 20), QColor(25, 0, 0), QColor(90, 0, 0), 2.2);
    p.save();
    p.setClipPath(ellipsePath(mouthCentre, 14, 20));
    paintGlow(p, mouthCentre + QPointF(0, 18), 12, 9, QColor(200, 40, 60, 230));
    p.setPen(QPen(QColor(120, 110, 90), 0.4));
    p.setBrush(QColor(250, 245, 225));
    for (int fang = 0; fang < 4; ++fang) {
        // Four fangs, each 7 wide, span x 50 to 78. Their bases at y = 72 and 116 lie 2 units
        // outside the mouth, which runs from 74 to 114, so the clip hides them and the fangs seem
        // to grow from its edge.
        const double x = 50 + 7 * fang;
        QPainterPath top(QPointF(x, 72));
        top.lineTo(QPointF(x + 7, 72));
        // The outer two are longer: their tips reach y = 81 and those of the inner two 78. The
        // lower row does the same with 108 and 111.
        top.lineTo(QPointF(x + 3.5, 81 - (fang == 0 || fang == 3 ? 0 : 3)));
        p.drawPath(top);
        QPainterPath bottom(QPointF(x, 116));
        bottom.lineTo(QPointF(x + 7, 116));
        bottom.lineTo(QPointF(x + 3.5, 108 + (fang == 0 || fang == 3 ? 0 : 3)));
        p.drawPath(bottom);
    }
    p.restore();
}

// Face 0 (face6.jpg): a grinning jester in red, white and green.
void paintJester(QPainter& p)
{
    paintBackdrop(p, QColor(200, 150, 60), QColor(40, 22, 4));
    const QColor red(215, 25, 30);
    const QColor green(30, 150, 60);
    const QColor gold(250, 210, 60);
    // The ruffled collar.
    for (int point = 0; point < 9; ++point) {
        const double x = 18 + 11 * point;
        QPainterPath ruff(QPointF(x - 8, 126));
        // The middle point, number 4, is highest with its tip at y = 100, and each step outwards
        // lowers the tip by 3, down to 112 at both ends. The points are 16 wide but 11 apart, so
        // each overlaps the one before.
        ruff.lineTo(QPointF(x, 100 + 3 * std::abs(point - 4)));
        ruff.lineTo(QPointF(x + 8, 126));
        // Red, white and green take turns: points 0, 3 and 6 are red, 1, 4 and 7 white, 2, 5 and 8
        // green.
        const QColor colour = point % 3 == 0 ? red : point % 3 == 1 ? QColor(245, 245, 245) : green;
        paintShape(p, ruff, litVolume(QPointF(x, 112), 14, colour.lighter(140), colour, colour.darker(200)),
                   QColor(20, 10, 5), 0.6);
    }
    // The three-pointed cap with a bell on every point.
    struct Point {
        QPointF baseA;
        // Control point of the edge from baseA to the tip. It steers the curve and does not lie on
        // the outline; lower does the same for the edge back to baseB.
        QPointF upper;
        QPointF tip;
        QPointF lower;
        QPointF baseB;
        QColor colour;
    };
    // The order is also the paint order, so the green middle point ends up in front of the two red
    // ones.
    const Point points[] = {
        {{56, 34}, {22, 14}, {8, 56}, {26, 40}, {38, 50}, red},
        {{69, 34}, {103, 14}, {117, 56}, {99, 40}, {87, 50}, red},
        {{50, 38}, {46, 4}, {76, 5}, {62, 16}, {75, 36}, green},
    };
    for (const Point& pt : points) {
        QPainterPath cone(pt.baseA);
        cone.quadTo(pt.upper, pt.tip);
        cone.quadTo(pt.lower, pt.baseB);
        cone.closeSubpath();
        // The light is centred midway between the two control points, which falls near the body of
        // the curved cone; for the first that is (24, 27).
        paintShape(p, cone,
                   litVolume((pt.upper + pt.lower) / 2, 30, pt.colour.lighter(150), pt.colour, pt.colour.darker(220)),
                   QColor(30, 10, 5), 0.8);
        paintShape(p, ellipsePath(pt.tip, 5, 5), litVolume(pt.tip, 6, QColor(255, 255, 210), gold, QColor(140, 90, 10)),
                   QColor(80, 50, 0), 0.6);
        p.setPen(QPen(QColor(60, 30, 0), 0.8));
        p.drawLine(pt.tip + QPointF(-2, 2), pt.tip + QPointF(2, 2));
    }
    // The white-painted face.
    const QPointF centre(62.5, 72);
    QPainterPath face(QPointF(62.5, 38));
    face.cubicTo(QPointF(86, 38), QPointF(90, 60), QPointF(88, 74));
    face.cubicTo(QPointF(86, 94), QPointF(74, 108), QPointF(62.5, 108));
    face.cubicTo(QPointF(51, 108), QPointF(39, 94), QPointF(37, 74));
    face.cubicTo(QPointF(35, 60), QPointF(39, 38), QPointF(62.5, 38));
    paintShape(p, face, litVolume(centre, 40, QColor(255, 255, 255), QColor(240, 238, 232), QColor(170, 160, 150)),
               QColor(60, 40, 30), 0.8);
    // The band of the cap in red and green diamonds.
    QPainterPath band(QPointF(34, 50));
    // The upper edge is the lower one moved up by 7, which gives the band the same height all
    // along. It covers the line where the face overlaps the roots of the cap.
    band.cubicTo(QPointF(45, 36), QPointF(80, 36), QPointF(91, 50));
    band.lineTo(QPointF(91, 43));
    band.cubicTo(QPointF(80, 29), QPointF(45, 29), QPointF(34, 43));
    band.closeSubpath();
    paintShape(p, band, QColor(240, 235, 220), QColor(40, 20, 10), 0.8);
    for (int diamond = 0; diamond < 6; ++diamond) {
        // The sine bends the row of diamonds to the arch of the band. The half step runs the angle
        // from 15 to 165 degrees, so the row is symmetric: the end diamonds sit near y = 41.1 and
        // the middle two near 37.2. Each is 7 high, like the band.
        const QPointF at = QPointF(38.5 + 9.6 * diamond, 42.5 - 5.5 * std::sin(3.14159 * (diamond + 0.5) / 6.0));
        QPainterPath d(at + QPointF(0, -3.5));
        d.lineTo(at + QPointF(3.2, 0));
        d.lineTo(at + QPointF(0, 3.5));
        d.lineTo(at + QPointF(-3.2, 0));
        d.closeSubpath();
        paintShape(p, d, diamond % 2 == 0 ? red : green, QColor(40, 20, 10), 0.4);
    }
    // Green diamonds about the eyes, arched red brows and merry eyes.
    for (const int side : {-1, 1}) {
        const QPointF eye(62.5 + side * 11, 64);
        QPainterPath diamond(eye + QPointF(0, -11));
        // The diamond reaches 8 units outwards and 7 inwards. With the eyes 11 from the centre
        // line, the inner corners stop 4 units short of it, so the two diamonds stay 8 apart.
        diamond.lineTo(eye + QPointF(side * 8, 0));
        diamond.lineTo(eye + QPointF(0, 13));
        diamond.lineTo(eye + QPointF(-side * 7, 0));
        diamond.closeSubpath();
        paintShape(p, diamond, litVolume(eye, 12, green.lighter(160), green, green.darker(200)), QColor(10, 50, 20),
                   0.5);
        QPainterPath lid(eye + QPointF(-5, 1));
        lid.quadTo(eye + QPointF(0, -5), eye + QPointF(5, 1));
        lid.quadTo(eye + QPointF(0, 3), eye + QPointF(-5, 1));
        paintShape(p, lid, QColor(250, 250, 245), QColor(10, 10, 10), 1.0);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(20, 20, 20));
        p.drawEllipse(eye + QPointF(0, -0.5), 2.2, 2.2);
        QPainterPath brow(eye + QPointF(-side * 6, -11));
        brow.quadTo(eye + QPointF(side * 2, -18), eye + QPointF(side * 9, -10));
        p.setPen(QPen(red.darker(120), 1.6, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(brow);
        paintGlow(p, QPointF(62.5 + side * 19, 82), 6, 5, QColor(230, 40, 50, 160));
    }
    // A round red nose and the wide grin from cheek to cheek.
    paintShape(p, ellipsePath(QPointF(62.5, 76), 5, 4.5),
               litVolume(QPointF(62.5, 76), 6, QColor(255, 150, 140), red, red.darker(250)), QColor(80, 0, 0), 0.6);
    QPainterPath grin(QPointF(42, 84));
    grin.cubicTo(QPointF(52, 90), QPointF(73, 90), QPointF(83, 84));
    grin.cubicTo(QPointF(80, 103), QPointF(45, 103), QPointF(42, 84));
    paintShape(p, grin, QColor(70, 0, 10), red.darker(130), 2.0);
    p.save();
    p.setClipPath(grin);
    p.setPen(QPen(QColor(150, 140, 120), 0.4));
    p.setBrush(QColor(252, 250, 240));
    for (int tooth = 0; tooth < 8; ++tooth) {
        // Eight teeth of 4.6 run from x = 44 to 80.8. Their tops start level with the corners of
        // the grin, and the clip cuts them along the sagging upper lip.
        p.drawRect(QRectF(44 + 4.6 * tooth, 84, 4.6, 5.5));
    }
    paintGlow(p, QPointF(62.5, 101), 10, 4, QColor(220, 60, 80, 220));
    p.restore();
    p.setPen(QPen(red.darker(150), 1.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(42, 84), QPointF(39, 81));
    p.drawLine(QPointF(83, 84), QPointF(86, 81));
}

}  // namespace

// Paints the face on an enlarged canvas, shrinks it to kFacePixels * scale on each side and adds
// the grain. scale has to be at least 1, since zero or less leaves no canvas to paint on. A face
// outside 0 to 5 gives a black picture with the grain applied.
QImage faceImage(Face face, int scale)
{
    const int side = kFacePixels * scale;
    // Both sides grow with scale, so memory grows with its square: at 4 bytes a pixel, scale 2
    // needs four times the canvas of scale 1.
    QImage canvas(side * kOversample, side * kOversample, QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels, so without this an unknown face would return random
    // memory contents.
    canvas.fill(Qt::black);
    {
        // The inner block ends the painter before the canvas is read below; an image should not be
        // copied or scaled while a painter is still active on it.
        QPainter p(&canvas);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(kOversample * scale, kOversample * scale);
        switch (face) {
        case 0: paintJester(p); break;
        case 1: paintBlonde(p); break;
        case 2: paintZombie(p); break;
        case 3: paintMasked(p); break;
        case 4: paintGreen(p); break;
        case 5: paintScreamer(p); break;
        default: break;
        }
    }
    // Both images are square, so ignoring the aspect ratio distorts nothing. The smooth mode
    // blends neighbouring canvas pixels into each final one; a fast scale would pick single pixels
    // and lose the softened edges.
    QImage picture = canvas.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // The grain goes on at the final size, because shrinking afterwards would average much of it
    // away.
    addBrushGrain(picture, 0.045, scale);
    return picture;
}

}  // namespace vex::media
