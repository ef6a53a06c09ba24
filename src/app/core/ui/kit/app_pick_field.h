#pragma once
// The design kit's fields that open a picker: "<prefix>: <value>" with a glyph, for the forms of
// every role, coloured from the current role's theme.
#include "app/core/ui/components/component_kit.h"

#include <QDate>

#include <functional>

// A tappable field "<prefix>: <value>" with a glyph that opens a picker (the pointer, Enter and
// Space do this); its accessible name is the prefix, its description the text.
class AppPickField : public ThemedWidget {
    Q_OBJECT
public:
    AppPickField(const QString &prefix, char32_t glyph, QWidget *parent = nullptr);
    virtual QString text() const = 0;
    virtual void pick() = 0;

protected:
    // After the value changed: the description and the painting follow it.
    void degisti();
    void paintEvent(QPaintEvent *) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    QSize sizeHint() const override { return {220, 48}; }

    QString m_prefix;

private:
    char32_t m_glyph;
};

// "<prefix>: d/M/yyyy" ("<prefix>: —" while it holds no date); opens a calendar limited to [min, max].
class AppDateField : public AppPickField {
    Q_OBJECT
public:
    AppDateField(const QString &prefix, QDate date, QDate min, QDate max, std::function<void(QDate)> onChange,
                 QWidget *parent = nullptr);
    QDate date() const { return m_date; }
    void setDate(QDate date);
    QString text() const override;
    void pick() override;

private:
    QDate m_date, m_min, m_max;
    std::function<void(QDate)> m_onChange;
};
