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
// A section is drawn from a picture of it, taken again when its content changes during the run
// (a part shown or hidden, a layout asked for anew).
class KresEntrance : public QObject {
    Q_OBJECT
public:
    KresEntrance(int durationMs, QWidget *page);
    // Adds a section with its share of the run (fractions of the duration).
    void add(QWidget *section, double from, double to);
    // Starts the run after the current frame (once); later calls do nothing.
    void startAfterFrame();
    double progress() const { return m_progress; }
    // How far the section is through its own share: 0 before it, 1 after it (and for a widget
    // that is not one of the sections).
    double progressOf(const QWidget *section) const;
    bool isFinished() const { return m_finished; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Section {
        QPointer<QWidget> widget;
        double from, to;
    };
    void finish();
    void contentChanged(QWidget *w);

    QVariantAnimation m_anim;
    QPointer<QWidget> m_page;
    QList<Section> m_sections;
    double m_progress = 0;
    bool m_started = false;
    bool m_finished = false;
};
