#pragma once
// The diagram window: the computed simulation over a drawing of the soil layer. The loss fluxes,
// the gram concentration of each phase beside the drawn phase, a summary block, the chemical and
// environment names and the version text; two labels (identifier, date) exist for the print only.
// The window keeps no data of its own: every text is recomputed from the state by SetForm.
//
// The load step runs when the window is built and again at every activation inside the program:
// when it is shown and when its help window closes (not when the user comes back to it from
// another application).
//
// Printing (the diagram print): hide the buttons, show the print-only labels as wanted, then
//
//     frmDiagram& d = prog.forms.frmDiagram.get();   // built hidden when it did not exist
//     d.cmdDiag_OK->hide(); d.cmdDiag_Help->hide(); d.lblSimID->show(); d.lblDate->show();
//     d.PrintForm(printer, QPointF(leftTwips, topTwips));   // inside a running job
//
// PrintForm paints the picture as vectors and every visible control in its current state through
// the same painting code as the screen, scaled to the printer. The page shows what the window
// shows: a picture the window leaves out (refused on screen, or given up there) is left off the
// page, the labels on white; one the window has not drawn since its load step (hidden, as a print
// builds it) is counted first as the screen would count it. A picture the window draws is drawn
// on its page, whatever the size of its texts: a page takes them as text. The picture is first
// rehearsed on a recording of its place on the page, and drawn on the page only when the
// rehearsal came to its end; the rehearsal and the page (their counts and their drawings)
// together have the page's drawing time (WmfPicture::PageDrawingTime), the rehearsal the first
// 3/10 of it (a page takes about 2.3 times its rehearsal). A picture given up half way leaves the
// page's ground empty behind the labels, never half drawn: given up on the page itself, the
// ground is painted again over what was drawn of it.
//
// The load step reads the picture file's bytes every time, and decodes them only when they are
// not the bytes that a load step of the program's Diagram windows read last (this window's or an
// earlier one's, kept by the program: Program::diagramPicture, a WmfPictureFile). The picture read
// from them then is taken again, with the fonts built for it and the counts of its work on the
// devices it was drawn on; a picture refused for its work or its damage is refused again at once.
// The bytes alone decide: a file written again with other bytes of the same size and times, or a
// link switched to another such file, is read again; so are bytes whose reading was given up at
// its deadline.
//
// On screen the window keeps its ground (white, the picture over it) as an image in device
// pixels: the picture is played once after each load step, and again only when the window's size
// or device pixel ratio changes; every paint of the window copies that image. Its count and its
// play there together have the screen's drawing time (WmfPicture::ScreenDrawingTime). A picture
// that is not drawn whole on screen (refused there, or not done within that time) is taken as
// damaged until the next load step: the ground stays white behind the labels.

#include <QImage>
#include <QPointF>
#include <QRegion>
#include <array>
#include <functional>
#include <memory>

#include "platform/Window.h"
#include "platform/wmf/WmfReader.h"

class QPainter;
class QPushButton;
class QShowEvent;

namespace zorv {

class PictureLabel;
class Printer;
class Program;

class frmDiagram : public Window {
    Q_OBJECT
public:
    explicit frmDiagram(Program& prog);
    ~frmDiagram() override;

    // The load step: busy pointer, picture read (taken again when its file's bytes are those read
    // last), window centred, labels filled, normal pointer.
    void Form_Load() override;
    // An activation runs the whole load step again.
    void Form_Activate();
    // Sets the text of every label that is not fixed.
    void SetForm();

    QPushButton* cmdDiag_OK;
    QPushButton* cmdDiag_Help;
    std::array<PictureLabel*, 6> lblConc{};  // elements 1 to 5, one per phase; element 0 unused
    PictureLabel* lblSimID;
    PictureLabel* Label15;
    PictureLabel* Label9;
    PictureLabel* lblDate;
    PictureLabel* Label5;
    PictureLabel* Label4;
    PictureLabel* Label3;
    PictureLabel* Label2;
    PictureLabel* Label14;
    PictureLabel* Label13;
    PictureLabel* Label11;
    PictureLabel* Label10;

    void cmdDiag_OK_Click();
    void cmdDiag_Help_Click();

    // Whether the last load step could read the background picture.
    bool hasPicture() const;

    // Inside a running print job: the window's client area as it looks now (picture and every
    // visible control), its top-left corner at the given place in twips, at its twips size.
    void PrintForm(Printer& printer, const QPointF& topLeftTwips);

    // Paints the client area as printed (background, picture where the window shows it, and every
    // visible child) in the window's own pixel coordinates, the picture as vectors.
    void paintClientArea(QPainter& painter);

    // How many times the picture has been played since the window was built: into the screen's
    // image of the window, onto pages and into their rehearsals.
    int pictureReplays() const { return pictureReplays_; }
    // How many times a load step of this window decoded the picture file's bytes (and counted
    // the picture's work): not when they were those read last, whatever they gave.
    int pictureReads() const { return pictureReads_; }

    // The picture's deadlines are read on the desktop's steady clock (before every record of its
    // read and of every count and play).
    using DrawingClock = WmfPicture::DrawingClock;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The picture of the file's bytes: the one read last when they are its bytes, else decoded
    // (and kept by the program when it is read); none when the file cannot be read or decoded.
    std::shared_ptr<const WmfPicture> readPicture(const QString& path);
    // The picture's place in the window's pixels: its twips size from the top-left corner.
    QRectF picturePlace() const;
    // Plays the picture at its place (counted there first); false when it was not drawn whole.
    bool playPicture(QPainter& painter, const WmfPicture::Deadline& deadline);
    // Plays the picture on a page once its rehearsal was drawn whole; false when it was not drawn.
    bool playPictureOnPage(QPainter& page);
    // Whether the window shows its picture: drawn on screen since the load step, or, not drawn
    // there yet, drawable there (its count within the work allowed, in the screen's drawing time).
    bool pictureOnScreen();
    // The part of the window that its own painting reaches: all but its shown opaque children.
    QRegion groundRegion() const;
    // The window's ground as the screen shows it, drawn again when it is stale or its size, pixel
    // ratio or region is not the window's.
    const QImage& ground();

    Program& prog;
    std::shared_ptr<const WmfPicture> picture_;  // none, or a picture read
    QImage ground_;
    QRegion groundRegion_;
    bool groundStale_ = true;
    bool damagedOnScreen_ = false;
    bool drawableOnScreen_ = false;  // drawn, or counted, on screen since the load step
    int pictureReplays_ = 0;
    int pictureReads_ = 0;
    const wmf::ClockReading drawingClock_;  // the desktop's steady clock
};

}  // namespace zorv
