#pragma once
// The management dashboard's entrance: its sections fade and rise into place once.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

// The page's entrance: one timeline for all sections; each section fades in (ease-out) and
// rises from 14 % of its own height (ease-out cubic) over its own share of the run. Runs once,
// after the first frame; under reduced motion the sections are shown at their end at once.
class KresEntrance : public QObject {
    Q_OBJECT
public:
    KresEntrance(int durationMs, QWidget *page);
    // Adds a section with its share of the run (fractions of the duration).
    void add(QWidget *section, double from, double to);
    // Starts the run after the current frame (once); later calls do nothing.
    void startAfterFrame();
    double progress() const { return m_progress; }
    bool isFinished() const { return m_finished; }

private:
    void finish();

    QVariantAnimation m_anim;
    QPointer<QWidget> m_page;
    QList<QPointer<QWidget>> m_sections;
    double m_progress = 0;
    bool m_started = false;
    bool m_finished = false;
};
