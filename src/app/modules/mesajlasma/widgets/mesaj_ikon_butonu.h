#pragma once
// A round icon button of the messaging screens: one glyph, a tooltip that is also its accessible
// name, a hover and focus ring; Enter and Space press it like any button.
#include <QAbstractButton>
#include <QColor>

#include <optional>

class MesajIkonButonu : public QAbstractButton {
    Q_OBJECT
public:
    MesajIkonButonu(char32_t glyph, const QString &ad, QWidget *parent = nullptr, double boyut = 20);

    void setGlyph(char32_t glyph) { m_glyph = glyph; update(); }
    // The glyph's colour; the text colour of the surroundings when not set.
    void setRenk(std::optional<QColor> renk) { m_renk = renk; update(); }
    // A filled circle behind the glyph (the send button).
    void setDolgu(std::optional<QColor> dolgu) { m_dolgu = dolgu; update(); }
    // While busy the button shows a ring instead of its glyph.
    void setMesgul(bool on);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    char32_t m_glyph;
    double m_boyut;
    std::optional<QColor> m_renk;
    std::optional<QColor> m_dolgu;
    bool m_mesgul = false;
    int m_aci = 0;
    class QTimer *m_donme = nullptr;
};
