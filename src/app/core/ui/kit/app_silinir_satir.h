#pragma once
// The design kit's deletable row for the lists of every role: swiped away, or Delete, asks first.
#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

// A row that can be swiped from its end towards its start to ask for its deletion; Delete on
// the focused row asks the same. `sor` answers whether it may go (the confirmation); while
// `sil` runs the row is hidden, and it comes back at once when the deletion failed. Behind the
// swiped row the danger colour shows with a white bin at its end.
class AppSilinirSatir : public QWidget {
    Q_OBJECT
public:
    using Sor = std::function<QCoro::Task<bool>()>;
    using Sil = std::function<QCoro::Task<bool>()>;
    AppSilinirSatir(QWidget *row, Sor sor, Sil sil, QWidget *parent = nullptr);
    // The same, named (tests and assistive tools find the row by its object name).
    AppSilinirSatir(QWidget *row, Sor sor, Sil sil, const QString &objectName, QWidget *parent = nullptr)
        : AppSilinirSatir(row, std::move(sor), std::move(sil), parent)
    {
        setObjectName(objectName);
    }
    QWidget *row() const { return m_row; }
    // Runs the swipe as if the user dragged the row away.
    void swipe();
    QSize sizeHint() const override { return m_row->sizeHint(); }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override;

protected:
    void resizeEvent(QResizeEvent *) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void place();
    void reset();
    static QCoro::Task<> run(QPointer<AppSilinirSatir> self);

    QWidget *m_row;
    QWidget *m_arkaplan;
    Sor m_sor;
    Sil m_sil;
    std::optional<double> m_pressX;
    double m_offset = 0;
    bool m_running = false;
};
