// The speech service as the speaker meets it: how long the engine takes to start (it connects and
// lists every voice before it returns, which is why the program does it on a thread of its own)
// and, once started, how long a sentence takes from the request to the voice speaking.
//   bench/speech_bench [runs]      needs speech-dispatcher and a sound sink (a null sink will do)
#include "timing.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTextToSpeech>
#include <QTimer>
#include <algorithm>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    if (!QTextToSpeech::availableEngines().contains(QStringLiteral("speechd"))) {
        std::printf("no speechd engine\n");
        return 1;
    }
    QElapsedTimer t;
    t.start();
    QTextToSpeech tts(QStringLiteral("speechd"));
    std::printf("engine started in %lld ms (state %d)\n", t.elapsed(), int(tts.state()));
    t.restart();
    tts.setLocale(QLocale(QLocale::French, QLocale::France));
    tts.setRate(-0.25);
    std::printf("French set in %lld ms: %s, %d voices\n", t.elapsed(), qPrintable(tts.locale().name()),
                int(tts.availableVoices().size()));
    bench::Samples latency;
    for (int r = 0; r < runs; ++r) {
        QEventLoop loop;
        QElapsedTimer press;
        double got = -1;
        auto c = QObject::connect(&tts, &QTextToSpeech::stateChanged, &loop, [&](QTextToSpeech::State s) {
            if (s == QTextToSpeech::Speaking && got < 0) got = bench::msSince(press);
            if (s == QTextToSpeech::Ready && got >= 0) loop.quit();
        });
        QTimer::singleShot(15000, &loop, &QEventLoop::quit);
        press.start();
        tts.say(QStringLiteral("Le chat de la voisine dort sur le mur du jardin."));
        loop.exec();
        QObject::disconnect(c);
        std::printf("run %d: speaking after %.1f ms\n", r + 1, got);
        if (got >= 0) latency.add(got);
    }
    if (!latency.empty())
        std::printf("press to speaking: median %.1f ms, worst %.1f ms\n", latency.median(), latency.worst());
    return 0;
}
