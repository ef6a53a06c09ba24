#pragma once
// The parent's development page: guidance notes, the period filter and the development reports
// with scores, comments, the PDF and the parent's confirmation.
#include "app/core/ui/kit/app_page_scaffold.h"

#include <memory>

class GelisimRapor;
class VeliGelisimController;

class VeliGelisimRaporuView : public AppPageScaffold {
    Q_OBJECT
public:
    explicit VeliGelisimRaporuView(QWidget *parent = nullptr);
    ~VeliGelisimRaporuView() override;

    // Opens the report's PDF: only an http or https address, through the guarded opener.
    static void pdfAc(const GelisimRapor &r);

private:
    std::shared_ptr<VeliGelisimController> m_c;
};
