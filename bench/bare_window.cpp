// The bare baseline of the start-up and idle benchmarks: a Qt Widgets program with one
// window holding one label and nothing else. Prints one line at its first painted frame and then idles until
// it is ended.
#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

class BareWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(0xFF8C42));
        if (!m_reported) {
            m_reported = true;
            std::printf("bare: first frame\n");
            std::fflush(stdout);
        }
    }

private:
    bool m_reported = false;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    BareWindow window;
    window.setWindowTitle(QStringLiteral("bare"));
    window.resize(1280, 800);
    auto *label = new QLabel(QStringLiteral("bare"), &window);
    label->move(24, 24);
    window.show();
    return app.exec();
}
