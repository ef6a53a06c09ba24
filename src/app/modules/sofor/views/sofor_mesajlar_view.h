#pragma once
// The driver's messages: the shared chat list for the role "sofor", with its own title only on
// narrow screens.
#include <QWidget>

class SoforMesajlarView : public QWidget {
    Q_OBJECT
public:
    explicit SoforMesajlarView(QWidget *parent = nullptr);
};
