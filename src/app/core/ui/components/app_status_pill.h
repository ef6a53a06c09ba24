#pragma once
// A status word in a rounded pill of its colour, an icon before it when given: the state of a
// record beside its title ("Onaylandı", "Bekliyor"), for the lists of every role.
#include <QColor>
#include <QWidget>

#include <optional>

class AppStatusPill : public QWidget {
    Q_OBJECT
public:
    AppStatusPill(const QString &label, QColor color, std::optional<char32_t> icon = std::nullopt, QWidget *parent = nullptr);
    QString label() const { return m_label; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QString m_label;
    QColor m_color;
    std::optional<char32_t> m_icon;
};
