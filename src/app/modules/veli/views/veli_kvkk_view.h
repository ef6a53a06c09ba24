#pragma once
// "/veli/kvkk": the parent's requests to delete a child's data, with status, a new request
// and the withdrawal of a pending one.
#include <QWidget>

#include <memory>

class VeliKvkkController;

class VeliKvkkView : public QWidget {
    Q_OBJECT
public:
    explicit VeliKvkkView(QWidget *parent = nullptr);
    ~VeliKvkkView() override;

private:
    std::shared_ptr<VeliKvkkController> m_c;
};
