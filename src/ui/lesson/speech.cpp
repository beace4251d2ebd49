#include "ui/lesson/speech.h"

#include <QLocale>
#include <QMutex>
#include <QPointer>
#include <QThread>
#include <QTimer>
#ifdef LEXI_HAVE_SPEECH
#include <QTextToSpeech>
#endif

namespace lexi::ui {

namespace {

// What the voice is asked to do next. A stuck service could leave many requests behind it: only
// the latest one counts, so they never pile up.
struct Request {
    enum Kind { None, Say, Stop } kind = None;
    QString text;
};

// Lives on the speech thread; every call into the engine happens there.
class SpeechWorker : public QObject {
    Q_OBJECT
public:
    explicit SpeechWorker(QString engine) : m_engine(std::move(engine)) {}

    void post(Request r) {
        {
            QMutexLocker lock(&m_mutex);
            m_request = std::move(r);
        }
        QMetaObject::invokeMethod(this, &SpeechWorker::serve, Qt::QueuedConnection);
    }

public slots:
    void start() {
        const bool ok = open();
        emit ready(ok);
    }

signals:
    void ready(bool available);
    void failed();

private:
    bool open() {
#ifdef LEXI_HAVE_SPEECH
        if (!QTextToSpeech::availableEngines().contains(m_engine)) return false;
        // May take seconds: the service is started and lists every voice it has.
        m_tts = new QTextToSpeech(m_engine, this);
        if (m_tts->state() == QTextToSpeech::Error) return false;
        // Whether French can be spoken is told by asking for it, not by the state the engine has
        // in the machine's own locale (an error under the C locale).
        const QLocale french(QLocale::French, QLocale::France);
        bool offered = false;
        for (const QLocale& l : m_tts->availableLocales()) offered = offered || l.language() == QLocale::French;
        if (!offered) return false;
        m_tts->setLocale(french);
        if (m_tts->locale().language() != QLocale::French || m_tts->availableVoices().isEmpty()) return false;
        // A child's pace: a quarter slower than the voice's own.
        m_tts->setRate(-0.25);
        connect(m_tts, &QTextToSpeech::stateChanged, this, [this](QTextToSpeech::State s) {
            if (s == QTextToSpeech::Error) fail();
        });
        m_open = true;
        return true;
#else
        return false;
#endif
    }

    void fail() {
        if (!m_open) return;
        // A failed engine tries to reach the service again on every call: stop calling it.
        m_open = false;
        emit failed();
    }

    void serve() {
        Request r;
        {
            QMutexLocker lock(&m_mutex);
            r = std::move(m_request);
            m_request = Request();
        }
#ifdef LEXI_HAVE_SPEECH
        if (!m_open || r.kind == Request::None) return;
        m_tts->stop();
        if (r.kind == Request::Say) m_tts->say(r.text);
        if (m_tts->state() == QTextToSpeech::Error) fail();
#endif
    }

    QString m_engine;
    QMutex m_mutex;
    Request m_request;
    bool m_open = false;
#ifdef LEXI_HAVE_SPEECH
    QTextToSpeech* m_tts = nullptr;
#endif
};

class SystemSpeaker : public SentenceSpeaker {
public:
    explicit SystemSpeaker(QString engine) : m_engine(std::move(engine)) {}

    // The thread may be held inside the service for ever: it is never waited for, and the
    // program ends without joining it.
    ~SystemSpeaker() override = default;

    void prepare() override {
        if (m_thread) return;
        m_thread = new QThread; // never destroyed: see above
        m_thread->setObjectName(QStringLiteral("speech"));
        m_worker = new SpeechWorker(m_engine);
        m_worker->moveToThread(m_thread);
        connect(m_worker, &SpeechWorker::ready, this, [this](bool ok) { setAvailable(ok); });
        connect(m_worker, &SpeechWorker::failed, this, [this] { setAvailable(false); });
        connect(m_thread, &QThread::started, m_worker, &SpeechWorker::start);
        m_thread->start(QThread::LowPriority);
    }
    bool available() const override { return m_available; }
    void say(const QString& sentence) override {
        if (m_available) m_worker->post({Request::Say, sentence});
    }
    void stop() override {
        if (m_available) m_worker->post({Request::Stop, {}});
    }

private:
    void setAvailable(bool on) {
        if (m_available == on) return;
        m_available = on;
        emit availableChanged(on);
    }

    QString m_engine;
    QThread* m_thread = nullptr;
    SpeechWorker* m_worker = nullptr;
    bool m_available = false;
};

SentenceSpeaker*& installed() {
    static SentenceSpeaker* s = nullptr;
    return s;
}

} // namespace

SentenceSpeaker* makeSystemSpeaker(const QString& engine) { return new SystemSpeaker(engine); }

SentenceSpeaker& sentenceSpeaker() {
    if (installed()) return *installed();
    // Kept for the whole run; created when the first lesson needs it, so the start-up never
    // reaches the service.
    static SentenceSpeaker* program = makeSystemSpeaker(QStringLiteral("speechd"));
    return *program;
}

void setSentenceSpeaker(SentenceSpeaker* speaker) { installed() = speaker; }

} // namespace lexi::ui

#include "speech.moc"
