#include "ui/common/pace.h"

#include "core/state/clock.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <cmath>

namespace lexi::ui {

void processEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void delai(double seconds) {
    Clock& c = clock();
    if (c.instant()) {
        c.advance(seconds);
        processEvents();
        return;
    }
    const double end = c.now() + seconds;
    while (true) {
        const double left = end - c.now();
        if (left <= 0) break;
        QEventLoop loop;
        QTimer::singleShot(std::max(1, int(std::ceil(left * 1000.0))), Qt::PreciseTimer, &loop, &QEventLoop::quit);
        loop.exec();
        if (QCoreApplication::closingDown()) break;
    }
}

AnimTimer::AnimTimer(QObject* parent) : QObject(parent) {
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &AnimTimer::fire);
}

void AnimTimer::setInterval(int ms) {
    m_interval = std::max(0, ms);
    if (m_active) arm(); // a running timer restarts with its new interval, as the design expects
}

void AnimTimer::start() {
    m_active = true;
    arm();
}

void AnimTimer::stop() {
    m_active = false;
    m_timer.stop();
}

void AnimTimer::arm() { m_timer.start(clock().instant() ? 0 : m_interval); }

void AnimTimer::fire() {
    if (!m_active) return;
    if (clock().instant()) clock().advance(m_interval / 1000.0);
    if (m_singleShot) m_active = false;
    else arm();
    emit timeout();
}

void afterEvent(QObject* context, std::function<void()> step) {
    QTimer::singleShot(clock().instant() ? 0 : 1, context, std::move(step));
}

} // namespace lexi::ui
