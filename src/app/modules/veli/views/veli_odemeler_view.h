#pragma once
// The parent's payments page: the active child's period strip, the money and plan summaries,
// scholarships and contract, the overdue warning and one card per instalment with card
// payment, bank-transfer receipt and cash-in receipt.
#include "app/core/ui/kit/app_page_scaffold.h"

#include <memory>

class VeliOdemelerController;

class VeliOdemelerView : public AppPageScaffold {
    Q_OBJECT
public:
    explicit VeliOdemelerView(QWidget *parent = nullptr);
    ~VeliOdemelerView() override;

private:
    std::shared_ptr<VeliOdemelerController> m_c;
};
