#pragma once
// Starts a program the way the start-up and idle benchmarks compare programs (offscreen, a
// home of its own) and reads its CPU time and peak memory from /proc.
#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <csignal>
#include <memory>
#include <sys/types.h>

namespace bench {

struct ProcessFigures {
    double wallMs = -1;     // from start to the marker line
    double cpuSeconds = 0;  // user + system time of all its threads so far
    double peakRssMiB = 0;
};

// CPU time of every thread of `pid`, from the scheduler's nanosecond counters.
inline double cpuSecondsOf(qint64 pid)
{
    double total = 0;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString &tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile f(tasks.filePath(tid + QStringLiteral("/schedstat")));
        if (f.open(QIODevice::ReadOnly))
            total += f.readAll().split(' ').value(0).toDouble() / 1e9;
    }
    return total;
}

inline double peakRssMiBOf(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/status").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

// Starts a virtual X display of its own (Xvfb picks a free number and prints it); empty when
// there is no Xvfb.
inline QString startXvfb(QProcess &xvfb)
{
    xvfb.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                        QStringLiteral("0"), QStringLiteral("1280x800x24"), QStringLiteral("-nolisten"),
                                        QStringLiteral("tcp")});
    if (!xvfb.waitForStarted(5000))
        return {};
    QByteArray number;
    while (!number.contains('\n') && xvfb.waitForReadyRead(10000))
        number += xvfb.readAllStandardOutput();
    number = number.trimmed();
    return number.isEmpty() ? QString() : QStringLiteral(":") + QString::fromLatin1(number);
}

// One started program; ended (killed) when destroyed.
class Probe {
public:
    Probe(const QString &program, const QStringList &arguments, const QProcessEnvironment &env)
    {
        m_process.setProcessEnvironment(env);
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.setStandardErrorFile(QProcess::nullDevice());
        m_clock.start();
        m_process.start(program, arguments);
    }
    ~Probe()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    Probe(const Probe &) = delete;
    Probe &operator=(const Probe &) = delete;

    qint64 pid() const { return m_process.processId(); }

    // Waits for a line containing `marker` after the one the last wait found; stops the program
    // there (SIGSTOP) when `freeze`, so what is read afterwards is what it had used up to that line.
    ProcessFigures waitFor(const QByteArray &marker, bool freeze, int timeoutMs = 20000)
    {
        ProcessFigures out;
        if (!m_process.waitForStarted(5000))
            return out;
        const auto found = [&] {
            const qsizetype at = m_seen.indexOf(marker, m_from);
            if (at < 0)
                return false;
            m_from = at + marker.size();
            return true;
        };
        while (m_clock.elapsed() < timeoutMs) {
            if (!found()) {
                if (!m_process.waitForReadyRead(20)) {
                    if (m_process.state() == QProcess::NotRunning)
                        return out;
                    continue;
                }
                m_seen += m_process.readAllStandardOutput();
                if (!found())
                    continue;
            }
            if (freeze)
                ::kill(pid_t(pid()), SIGSTOP);
            out.wallMs = double(m_clock.nsecsElapsed()) / 1e6;
            out.cpuSeconds = cpuSecondsOf(pid());
            out.peakRssMiB = peakRssMiBOf(pid());
            return out;
        }
        return out;
    }

private:
    QProcess m_process;
    QElapsedTimer m_clock;
    QByteArray m_seen;
    qsizetype m_from = 0;
};

} // namespace bench
