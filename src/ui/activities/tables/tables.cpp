#include "ui/activities/tables/tables.h"

#include "core/activities/lettergrid.h"
#include "core/activities/tables.h"
#include "core/codec.h"
#include "core/lesson/presentation.h"
#include "core/state/lessoninprogress.h"
#include "core/state/pupilrecord.h"
#include "core/state/random.h"
#include "ui/common/controls.h"
#include "ui/common/pace.h"
#include "ui/common/picturebank.h"
#include "ui/common/picturebox.h"
#include "ui/common/scaling.h"
#include "ui/lesson/lessonscreen.h"
#include "ui/shell/program.h"

namespace lexi::ui {

namespace {
constexpr int kTablePicture = 519;
const QColor kTileRed(255, 0, 0);
const QColor kBoxYellow(255, 255, 128);
const QColor kDarkBlue(0, 0, 192);
} // namespace

Tables::Tables(LessonScreen& screen, int number) : Activity(screen, number) {}

void Tables::setUp() {
    LessonScreen& s = screen();
    PupilRecord& g = pupilRecord();
    PictureBank::instance().ensureLoaded();

    // The sentence stands on a rounded yellow box, under the tables' legs; the box takes the
    // place of the frame the other click activities put round their answer row.
    auto* box = new ShapeItem(&s, ShapeItem::RoundedRectangle);
    box->setObjectName(QStringLiteral("Shape2_0"));
    box->setFill(kBoxYellow);
    box->setBorder(kDarkBlue, lineWidth());
    box->setGeometry(rectPx(120, 340, 455, 90));
    box->show();
    box->lower();
    delete s.Shape2.value(0);
    s.Shape2[0] = box;

    for (int k = 0; k < 2; ++k) {
        auto* table = new PictureBox(&s);
        table->setObjectName(QStringLiteral("Image1_%1").arg(k));
        table->setGeometry(rectPx(k == 0 ? -8 : 312, 0, 321, 345));
        table->setImage(PictureBank::instance().screenPicture(kTablePicture, table->size()));
        table->show();
        table->lower();
        m_tables[k] = table;
    }

    // The words already written (a resumed lesson) stand in their rows.
    for (int slot = 0; slot < g.LessonWordsDone && slot < 10; ++slot) {
        const QByteArray& word = g.SlotWord[slot];
        for (int c = 0; c < word.size() && c < kPoolSize; ++c) {
            const int i = 15 * slot + c;
            makeTile(i, word[c]);
            placeTile(i, tableRowPlace(slot, c + 1));
        }
    }
    lessonInProgress().LessonLength = qint16(lessonLengthFor(number(), g));
}

LessonLabel* Tables::makeTile(int i, char letter) {
    LessonLabel* t = m_tiles[i];
    if (!t) {
        t = new LessonLabel(&screen());
        t->setObjectName(QStringLiteral("Label3_%1").arg(i));
        t->setTextFont(designFont(14));
        t->setColour(Qt::white);
        t->setFill(kTileRed);
        t->setFramed(true);
        t->setCentred(true);
        t->setClickable(true);
        t->resize(sizePx(kTileWidth, kTileHeight));
        connect(t, &LessonLabel::clicked, this, [this, i] { tileClicked(i); });
        m_tiles[i] = t;
    }
    m_letters[i] = letter;
    t->setText(fromCp1252(QByteArray(1, letter)));
    return t;
}

void Tables::placeTile(int i, DesignPoint at) {
    LessonLabel* t = m_tiles[i];
    m_places[i] = at;
    t->move(ptPx(at.x, at.y));
    t->show();
    t->raise();
}

void Tables::prepareWord() {
    LessonScreen& s = screen();
    QByteArray& answer = s.state().AnswerLetters;
    const int slot = s.state().WordSlot;
    const QByteArray& word = pupilRecord().SlotWord[slot];

    // The previous word's pool goes.
    for (int i = 0; i < kTiles; ++i)
        if (m_tiles[i] && m_places[i].y > 170) m_tiles[i]->hide();

    const QByteArray pool = poolLetters(word, rng());
    for (int c = 0; c < kPoolSize; ++c) {
        const int i = 15 * slot + c;
        makeTile(i, pool[c]);
        placeTile(i, poolPlace(slot, c));
    }
    // The hint letters go straight up into the row.
    const QByteArray hint = hintLetters(word);
    for (int l = 1; l <= hint.size(); ++l) {
        for (int c = 0; c < kPoolSize; ++c) {
            const int i = 15 * slot + c;
            if (m_places[i].y > 170 && m_letters[i] == hint[l - 1]) {
                placeTile(i, tableRowPlace(slot, l));
                break;
            }
        }
    }
    // Room in the row for every tile of the pool.
    answer += QByteArray(kPoolSize, ' ');
}

void Tables::tileClicked(int i) {
    guarded([&] {
        LessonScreen& s = screen();
        if (lessonInProgress().InputBusy || s.lessonOver()) return;
        const int slot = s.state().WordSlot;
        // Only the tiles of the word asked move; a tile already on its way finishes first.
        if (i / kPoolSize != slot || !m_tiles[i] || m_tiles[i]->isHidden() || isMoving(m_tiles[i])) return;
        QByteArray& answer = s.state().AnswerLetters;
        DesignPoint target;
        if (inPool(m_places[i].y)) {
            const qsizetype p = answer.indexOf(' ');
            if (p < 0) return; // the row is full
            answer[p] = m_letters[i];
            target = tableRowPlace(slot, int(p) + 1);
        } else {
            // Back to its own place in the pool, whichever place of the row it held.
            const int p = tableRowPosition(slot, m_places[i].x);
            if (p >= 1 && p <= answer.size()) answer[p - 1] = ' ';
            target = poolPlace(slot, i % kPoolSize);
        }
        m_places[i] = target;
        // Nothing follows the move: a screen closed meanwhile is simply left alone.
        (void)animateTileMove(m_tiles[i], m_tiles[i]->pos(), ptPx(target.x, target.y));
    });
}

} // namespace lexi::ui
