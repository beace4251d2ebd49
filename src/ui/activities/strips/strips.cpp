/*
 * Animates a row of letters on the lesson surface and keeps it equal to the answer box.
 * timerTask() saves the bare strip in m_empty, and erasing copies back from it. letterTyped() and
 * letterRemoved() animate single edits and update m_shown, the letters now drawn; other changes
 * reach sync(), which redraws the row when m_shown and the box differ. m_saved holds the snapshot
 * that a slide or the final flight moves. Animations pause between frames, so other events may
 * arrive meanwhile: m_busy marks that time, and a false result means that the caller must stop at
 * once.
 */
#include "ui/activities/strips/strips.h"

#include "core/activities/lettergrid.h"
#include "core/codec.h"
#include "core/state/lessoninprogress.h"
#include "core/state/pupilrecord.h"
#include "core/state/random.h"
#include "ui/activities/savedcopy.h"
#include "ui/common/controls.h"
#include "ui/common/pace.h"
#include "ui/common/picturebank.h"
#include "ui/common/picturebox.h"
#include "ui/common/scaling.h"
#include "ui/common/textbox.h"
#include "ui/lesson/lessonscreen.h"

#include <QPainter>

namespace lexi::ui {

namespace {

// Task numbers given to runTask() in setUp() and recognised again in timerTask().
constexpr int kDuckTask = 5;
constexpr int kBalloonTask = 6;
constexpr double kBalloonFrameSeconds = 0.05;
constexpr double kDuckFrameSeconds = 0.03;
constexpr double kInsertStepSeconds = 0.03;
constexpr double kRemoveStepSeconds = 0.05;
constexpr double kFlightStepSeconds = 0.08;
constexpr double kSwimStepSeconds = 0.05;

// The grey behind the garland, the balloons and the ducks. Balloon and duck pictures are opaque,
// so this colour also covers the column around their shapes.
const QColor kLightGrey(192, 192, 192);
const QColor kPondBlue(0, 0, 255);
const QColor kBalloonLetter(255, 255, 0);
const QColor kDuckLetter(255, 0, 0);

} // namespace

// Marks the strip as being drawn: a change of the box meanwhile is drawn once the strip is still
// again. The input itself is the lesson screen's business: a letter's own drawing holds a
// LetterDrawing, so that the keys typed meanwhile wait for it (a letter typed during another
// letter's growth would land in a row that is not yet drawn).
class StripBusy {
  public:
    explicit StripBusy(Strips& strips) : m_strips(strips) { ++m_strips.m_busy; }
    ~StripBusy() {
        // The marks nest: letterTyped() holds one while redrawRow() adds another. Only the
        // outermost one brings the count to 0 and schedules the postponed comparison, and only
        // while the activity is still open.
        if (--m_strips.m_busy == 0 && m_strips.m_syncAfterwards && m_strips.isOpen()) {
            m_strips.m_syncAfterwards = false;
            m_strips.scheduleSync();
        }
    }
    StripBusy(const StripBusy&) = delete;
    StripBusy& operator=(const StripBusy&) = delete;

  private:
    Strips& m_strips;
};

Strips::Strips(LessonScreen& screen, int number) : Activity(screen, number) {}

QRect Strips::stripRect() const {
    const DesignRect a = stripArea(number());
    // Clipped to the surface, so that the corner used for saving m_empty is the same one used
    // later for putting parts of it back.
    return rectPx(a.x, a.y, a.w, a.h).intersected(screen().surface().rect());
}

QRect Strips::placeRect(int place) const {
    const int left = stripPlaceLeft(screen().state().AnswerLeft, place);
    const QRect strip = stripRect();
    // The width is the difference of two scaled edges, not a scaled pitch, so neighbouring columns
    // meet without gap or overlap. At a scale of 1.25 the pitch of 42 is 52.5 pixels, and a column
    // is 52 or 53 wide.
    return QRect(px(left), strip.top(), px(left + kStripPitch) - px(left), strip.height());
}

QByteArray Strips::boxText() const {
    const TextBox* box = answerBox();
    // The Windows-1252 text has one byte per letter, so a byte index equals a caret position and
    // index + 1 is the place in the row.
    return box ? toCp1252(box->text()) : QByteArray();
}

void Strips::setUp() {
    PupilRecord& g = pupilRecord();
    LessonScreen& s = screen();
    PictureBank& bank = PictureBank::instance();
    bank.ensureLoaded();
    lessonInProgress().LessonLength = qint16(lessonLengthFor(number(), g));
    if (balloons()) {
        // The garland hangs under the sky strip.
        m_garland = new PictureBox(&s);
        m_garland->setObjectName(QStringLiteral("Image1_0"));
        m_garland->setBackgroundColor(kLightGrey);
        m_garland->setBorder(true);
        m_garland->setGeometry(rectPx(-38, 72, 714, 41));
        // The picture is asked for in the box's own size, so the geometry has to be set first.
        m_garland->setImage(bank.screenPicture(512, m_garland->size()));
        m_garland->show();
    } else {
        // The pond under the ducks' strip; the quit button stands in it.
        ShapeItem* pond = s.Shape2[0];
        pond->setFill(kPondBlue);
        pond->setBorder(kPondBlue, lineWidth());
        pond->setGeometry(rectPx(-10, 350, 680, 150));
        pond->show();
        // Sent behind its sibling widgets, otherwise the pond would cover the quit button standing
        // in it.
        pond->lower();
        PictureBox* quit = s.Image5[0];
        quit->setBackgroundColor(kPondBlue);
        quit->setImage(bank.screenPicture(500, quit->size()));
    }
    if (!s.runTask(balloons() ? kBalloonTask : kDuckTask)) return;
}

// Tasks 5 and 6: the empty strip is kept, once the screen is laid out.
void Strips::timerTask(int task) {
    if (task != kDuckTask && task != kBalloonTask) return;
    screen().Timer1->stop();
    // Until this has run m_empty is null, and the letter, focus, sync and repaint handlers return
    // without drawing. The strip must hold no letters at this moment, or erasing would bring them
    // back.
    m_empty = saveArea(screen().surface(), stripRect());
}

void Strips::eraseColumn(int placeLeft) {
    const QRect strip = stripRect();
    // Has to match the column computed by placeRect(), edges included, or slivers of a letter
    // would remain beside the erased part.
    const QRect column(px(placeLeft), strip.top(), px(placeLeft + kStripPitch) - px(placeLeft),
                       strip.height());
    screen().surfaceChanged(restoreFromSaved(screen().surface(), m_empty, strip.topLeft(), column));
}

void Strips::emptyStripFrom(int deviceX) {
    const QRect strip = stripRect();
    // QRect::right() is the last pixel inside, hence the + 1: for a strip from 0 to 639 and
    // deviceX = 100 the rest is 540 pixels wide.
    const QRect rest(deviceX, strip.top(), strip.right() + 1 - deviceX, strip.height());
    screen().surfaceChanged(restoreFromSaved(screen().surface(), m_empty, strip.topLeft(), rest));
}

QImage Strips::balloonBox(int place, char letter, int frame) const {
    const BalloonFrame& f = balloonFrames()[frame];
    QImage box(sizePx(f.width, f.height), QImage::Format_RGB32);
    box.fill(kLightGrey);
    QPainter p(&box);
    // The picture is cut to the frame from its top-left corner, not shrunk.
    p.drawImage(0, 0, PictureBank::instance().screenPicture(balloonPicture(place), sizePx(41, 56)));
    p.setFont(designFont(f.points));
    p.setPen(kBalloonLetter);
    // The rectangle is twice the box's height so that a letter taller than a small frame is not
    // clipped by it; the image's edge is the limit. The text starts one design unit above the box
    // in frame 0 and one unit lower with each further frame.
    p.drawText(QRect(px(1), px(frame - 1), box.width(), box.height() * 2), Qt::AlignHCenter | Qt::AlignTop,
               fromCp1252(QByteArray(1, letter)));
    return box;
}

bool Strips::drawBalloon(int place, char letter, bool appearing) {
    const int e = stripPlaceLeft(screen().state().AnswerLeft, place);
    QImage& surface = screen().surface();
    for (int k = 0; k < kBalloonFrames; ++k) {
        // Shrinking plays the same frames backwards, from kBalloonFrames - 1 down to 0.
        const int frame = appearing ? k : kBalloonFrames - 1 - k;
        const QImage box = balloonBox(place, letter, frame);
        // The frames differ in size and position, so the previous one is wiped before the next is
        // copied.
        eraseColumn(e);
        const QPoint at = ptPx(balloonBoxLeft(e, frame), balloonBoxTop(frame));
        screen().surfaceChanged(copyFromSaved(surface, box, box.rect(), at));
        // False means that the screen closed during the pause; nothing may be drawn after that.
        if (!pause(kBalloonFrameSeconds)) return false;
    }
    if (!appearing) {
        eraseColumn(e);
        return true;
    }
    // Balloons at odd places float higher, on longer strings.
    int bottom = kBalloonBottom;
    if (balloonRaised(place)) {
        bottom -= kBalloonRaise;
        const int last = kBalloonFrames - 1;
        const QImage box = balloonBox(place, letter, last);
        eraseColumn(e);
        copyFromSaved(surface, box, box.rect(),
                      ptPx(balloonBoxLeft(e, last), balloonBoxTop(last) - kBalloonRaise));
    }
    {
        QPainter p(&surface);
        p.setPen(QPen(Qt::black, lineWidth()));
        // An unraised balloon gets a string of 2 design units; a raised one gets kBalloonRaise
        // more, which fills the space it left below.
        p.drawLine(ptPx(e + kStringOffset, kBalloonBottom), ptPx(e + kStringOffset, bottom - 2));
    }
    // The raised box and the string were drawn without reporting their areas; this covers both.
    screen().surfaceChanged(placeRect(place));
    return true;
}

QImage Strips::duckPicture(char letter) const {
    QImage duck(sizePx(43, 57), QImage::Format_RGB32);
    duck.fill(kLightGrey);
    QPainter p(&duck);
    p.drawImage(0, 0, PictureBank::instance().screenPicture(505, duck.size()));
    const QFont font = designFont(24);
    p.setFont(font);
    p.setPen(kDuckLetter);
    const QString text = fromCp1252(QByteArray(1, letter));
    const int w = QFontMetrics(font).horizontalAdvance(text);
    // The rectangle reaches one text width to each side of px(21), so the letter is centred there
    // whatever its width: for w = 12 it runs from px(21) - 12 to px(21) + 12.
    p.drawText(QRect(px(21) - w, px(20), 2 * w, duck.height()), Qt::AlignHCenter | Qt::AlignTop, text);
    return duck;
}

int Strips::duckTop(int designY) const {
    // At a magnification of exactly 1.25 the duck is placed half a pixel higher before rounding.
    const double shift = drawScale() == 1.25 ? 0.5 : 0.0;
    // For designY = 3 at 1.25 this rounds 3.25 to 3, where 3.75 without the shift would give 4.
    return int(roundHalfEven(designY * drawScale() - shift));
}

bool Strips::drawDuck(int place, char letter, bool appearing) {
    const int x = stripPlaceLeft(screen().state().AnswerLeft, place);
    const DesignRect strip = stripArea(number());
    const QImage duck = duckPicture(letter);
    QImage& surface = screen().surface();
    const int width = px(x + kStripPitch) - px(x);
    const int bottom = px(strip.y + strip.h);
    for (int v : duckRows(appearing)) {
        eraseColumn(x);
        const int top = duckTop(strip.y + v);
        // Only the rows above the strip's bottom edge are copied, which makes that edge look like
        // the water line: with the top 10 pixels above it, the duck's first 10 rows show.
        copyFromSaved(surface, duck, QRect(px(1), 0, width, bottom - top), QPoint(px(x), top));
        screen().surfaceChanged(placeRect(place));
        if (!pause(kDuckFrameSeconds)) return false;
    }
    return true;
}

bool Strips::drawLetter(int place, char letter, bool appearing) {
    return balloons() ? drawBalloon(place, letter, appearing) : drawDuck(place, letter, appearing);
}

bool Strips::redrawRow(const QByteArray& text) {
    const LessonScreen::LetterDrawing drawing(screen());
    const StripBusy busy(*this);
    const QRect strip = stripRect();
    restoreArea(screen().surface(), m_empty, strip.topLeft());
    screen().surfaceChanged(strip);
    m_shown.clear();
    for (int q = 1; q <= text.size(); ++q) {
        if (!drawLetter(q, text[q - 1], true)) return false;
        // Extended only after a letter is completely drawn, so m_shown never names one that is
        // still appearing.
        m_shown += text[q - 1];
    }
    return true;
}

bool Strips::slideRight(int x0) {
    const QRect strip = stripRect();
    const int from = px(x0);
    // The snapshot starts at the place to be freed and reaches the strip's right edge; the steps
    // move this one picture, so rounding errors do not add up.
    m_saved =
        saveArea(screen().surface(), QRect(from, strip.top(), strip.right() + 1 - from, strip.height()));
    for (int x : insertSlide(x0)) {
        eraseColumn(x0);
        screen().surfaceChanged(
            copyFromSaved(screen().surface(), m_saved, m_saved.rect(), QPoint(px(x), strip.top())));
        if (!pause(kInsertStepSeconds)) return false;
    }
    eraseColumn(x0);
    // The last copy lands exactly one pitch to the right, where the columns of the following
    // places expect their letters.
    screen().surfaceChanged(copyFromSaved(screen().surface(), m_saved, m_saved.rect(),
                                          QPoint(px(x0 + kStripPitch), strip.top())));
    return true;
}

// The rest of the row moves left over the erased place. Each step empties the strip from the
// moving part's left edge first, so nothing of the old last letter stays behind at the end.
bool Strips::slideLeft(int x1) {
    const QRect strip = stripRect();
    const int from = px(x1);
    m_saved =
        saveArea(screen().surface(), QRect(from, strip.top(), strip.right() + 1 - from, strip.height()));
    const auto step = [&](int x) {
        emptyStripFrom(px(x));
        screen().surfaceChanged(
            copyFromSaved(screen().surface(), m_saved, m_saved.rect(), QPoint(px(x), strip.top())));
    };
    for (int x : removeSlide(x1)) {
        step(x);
        if (!pause(kRemoveStepSeconds)) return false;
    }
    // Closes the gap completely. Removing the second letter of "abc" gives x1 at place 3, and "c"
    // ends at place 2.
    step(x1 - kStripPitch);
    return true;
}

bool Strips::letterTyped(int caret, char letter, bool fromPalette) {
    TextBox* box = answerBox();
    // True here means only that the screen is still open, not that something was drawn.
    if (!box || m_empty.isNull()) return true;
    // Typing over a selection replaces more than one letter: the row follows the box afterwards.
    if (!fromPalette && box->hasSelectedText()) return true;
    // The row is animated from the text without the new letter. With a palette "c" at caret 2 the
    // box already holds "abcd" and before becomes "abd"; a typed "c" is not in the box yet, so
    // before is the box's text itself.
    const QByteArray now = boxText();
    // A palette letter is already in the box.
    const QByteArray before = fromPalette ? now.left(caret) + now.mid(caret + 1) : now;
    const LessonScreen::LetterDrawing drawing(screen());
    const StripBusy busy(*this);
    // The slide moves what is on the surface, so a row that lags behind the box is redrawn first.
    if (m_shown != before && !redrawRow(before)) return false;
    // Room is needed only inside the word. The new letter takes place caret + 1, here freed by
    // moving it and the following places right.
    if (caret < before.size() && !slideRight(stripPlaceLeft(screen().state().AnswerLeft, caret + 1)))
        return false;
    if (!drawLetter(caret + 1, letter, true)) return false;
    // Recorded now, so that sync() finds no difference once the box holds the letter too and
    // leaves the row alone.
    m_shown = before.left(caret) + letter + before.mid(caret);
    return true;
}

void Strips::letterRemoved(int position, char letter) {
    TextBox* box = answerBox();
    if (!box || m_empty.isNull() || box->hasSelectedText()) return;
    const QByteArray now = boxText();
    // The position is 1-based, and the letter must still be in the box at this point.
    if (position < 1 || position > now.size()) return;
    const LessonScreen::LetterDrawing drawing(screen());
    const StripBusy busy(*this);
    if (m_shown != now && !redrawRow(now)) return;
    if (!drawLetter(position, letter, false)) return;
    if (!slideLeft(stripPlaceLeft(screen().state().AnswerLeft, position + 1))) return;
    // For "abc" and position 2 this joins "a" and "c".
    m_shown = now.left(position - 1) + now.mid(position);
}

// Redraws even when m_shown already equals the box, unlike sync(). During an animation it only
// asks for a later comparison, which redraws just when the two differ.
void Strips::boxFocused() {
    TextBox* box = answerBox();
    if (!box || m_empty.isNull() || box->isHidden()) return;
    if (m_busy) {
        m_syncAfterwards = true;
        return;
    }
    (void)redrawRow(boxText());
}

void Strips::boxTextChanged() {
    scheduleSync();
}

void Strips::scheduleSync() {
    // Several changes within one event lead to a single comparison.
    if (m_syncScheduled) return;
    m_syncScheduled = true;
    afterEvent(&screen(), [this] {
        // Cleared before sync(), because its redraw pauses and a change arriving then must be able
        // to schedule another comparison.
        m_syncScheduled = false;
        sync();
    });
}

void Strips::sync() {
    TextBox* box = answerBox();
    // This runs after the event that asked for it, so the conditions are checked afresh.
    if (!isOpen() || !box || m_empty.isNull() || box->isHidden() || screen().lessonOver()) return;
    if (m_busy) {
        m_syncAfterwards = true;
        return;
    }
    const QByteArray text = boxText();
    if (text != m_shown) (void)redrawRow(text);
}

bool Strips::flyAway() {
    const QRect strip = stripRect();
    QImage& surface = screen().surface();
    m_saved = saveArea(surface, strip);
    for (int y : flightOffsets()) {
        // Each frame starts from the empty strip and the untouched snapshot, so no trace of the
        // previous position stays.
        restoreArea(surface, m_empty, strip.topLeft());
        copyFromSaved(surface, m_saved, m_saved.rect(), strip.topLeft() + QPoint(0, px(y)));
        screen().surfaceChanged(strip);
        if (!pause(kFlightStepSeconds)) return false;
    }
    return true;
}

bool Strips::swimAway(int letters) {
    const QRect strip = stripRect();
    QImage& surface = screen().surface();
    m_saved = saveArea(surface, strip);
    // The left edge of the place after the last letter: with 3 letters, that of place 4. The
    // offsets are computed from it.
    const int end = stripPlaceLeft(screen().state().AnswerLeft, letters + 1);
    for (int o : swimOffsets(end)) {
        restoreArea(surface, m_empty, strip.topLeft());
        // Read past the saved strip's right edge: the water stays empty there.
        copyFromSaved(surface, m_saved, QRect(px(o), 0, m_saved.width(), m_saved.height()), strip.topLeft());
        screen().surfaceChanged(strip);
        if (!pause(kSwimStepSeconds)) return false;
    }
    return true;
}

// The right word flies or swims away, and the next word comes.
void Strips::successStep() {
    TextBox* box = answerBox();
    {
        // The inner block releases the mark before presentWord(); otherwise a focus change there
        // would have its redraw postponed.
        const StripBusy busy(*this);
        if (!m_empty.isNull()) {
            const bool open = balloons() ? flyAway() : swimAway(int(trimBlanks(boxText()).size()));
            // The screen is gone, so neither the box nor the next word is touched.
            if (!open) return;
            restoreArea(screen().surface(), m_empty, stripRect().topLeft());
            screen().surfaceChanged(stripRect());
        }
        m_shown.clear();
        if (box) box->hide();
    }
    screen().presentWord();
}

// The strip is emptied and the pupil's letters drawn again.
void Strips::repaint() {
    TextBox* box = answerBox();
    if (m_busy || screen().lessonOver() || !box || box->isHidden() || m_empty.isNull()) return;
    // The text is kept aside and set again after m_shown is emptied, so a comparison with the box
    // finds any letters missing and draws the row anew.
    const QString text = box->text();
    box->clear();
    restoreArea(screen().surface(), m_empty, stripRect().topLeft());
    screen().surfaceChanged(stripRect());
    m_shown.clear();
    box->setText(text);
    box->show();
    box->setFocus();
    // Puts the caret behind the last letter without selecting, so that typing continues the word.
    box->end(false);
}

} // namespace lexi::ui
