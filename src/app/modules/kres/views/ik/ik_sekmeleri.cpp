// The HR tabs of the staff module page, supplied by the HR modules.
#include "app/modules/kres/views/ik/bildirim_self_servis_tab.h"
#include "app/modules/kres/views/ik/egitim_belgeler_tab.h"
#include "app/modules/kres/views/ik/ik_analitik_tab.h"
#include "app/modules/kres/views/ik/isten_cikarma_tab.h"
#include "app/modules/kres/views/ik/maas_giderleri_tab.h"
#include "app/modules/kres/views/ik/mesai_tab.h"
#include "app/modules/kres/views/ik/onboarding_tab.h"
#include "app/modules/kres/views/ik/performans_tab.h"
#include "app/modules/kres/views/ik/raporlama_tab.h"
#include "app/modules/kres/views/ik/sigorta_tab.h"
#include "app/modules/kres/views/personel/personel_modulu_view.h"

namespace {

// Each entry pairs a number with a factory instead of a finished tab. These constants are set up
// during static initialisation, and a QWidget cannot be made before the QApplication exists, so
// the widget is created only when the factory is called. The lambdas capture nothing, and each
// call gives a new tab without a parent, which the caller has to place.
const PersonelModuluView::Sekme kMesai{6, [] { return new MesaiTab; }};
const PersonelModuluView::Sekme kMaas{7, [] { return new MaasGiderleriTab; }};
const PersonelModuluView::Sekme kSigorta{8, [] { return new SigortaTab; }};
const PersonelModuluView::Sekme kCikarma{9, [] { return new IstenCikarmaTab; }};
const PersonelModuluView::Sekme kPerformans{10, [] { return new PerformansTab; }};
const PersonelModuluView::Sekme kEgitim{11, [] { return new EgitimBelgelerTab; }};
const PersonelModuluView::Sekme kOnboarding{12, [] { return new OnboardingTab; }};
const PersonelModuluView::Sekme kAnalitik{13, [] { return new IkAnalitikTab; }};
const PersonelModuluView::Sekme kBildirim{14, [] { return new BildirimSelfServisTab; }};
// The numbers run from 6 to 15 with no gap and no repeat.
const PersonelModuluView::Sekme kRaporlama{15, [] { return new RaporlamaTab; }};

} // namespace
