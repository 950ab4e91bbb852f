// The two dialog entry points of the host.
#include "dialog/dlg_querytol.h"
#include "dialog/resource_override.h"
#include "dialog/starting_size.h"
#include "module/app.h"
#include "querytol/querytol.h"
#include "service/call_standard.h"
#include "service/export_guard.h"

// Both return "not OK" when the dialog cannot run to its end (the override of
// the resource handle is undone on that way out too).
int VelDimTolQueryDlg(CString& code, double& size, double& upper, double& lower, CString stdName,
                      TolQuery::TOLTYPE type, CWnd* parent) {
  return querytol::Guarded(0, [&] {
    CTolQueryService* service = CTolQueryService::Instance(querytol::SelectableName(stdName));
    if (service == nullptr) return 0;
    // Every recomputation of the dialog uses the standard of this call.
    const querytol::CallStandard standard(service, stdName);
    CTolResourceOverride resources(TheQuerytolApp().m_hInstance);
    CDlgQuerytol dialog(parent != nullptr ? parent : AfxGetMainWnd());
    dialog.m_strTolCode = code;
    dialog.m_strStdName = stdName;
    dialog.m_nInitTab = static_cast<int>(type);
    dialog.m_dNominalSize = dialog_start::StartingSize(size);
    if (dialog.DoModal() != IDOK) return 0;
    code = dialog.m_strTolCode;
    upper = dialog.m_dUpperDev;
    lower = dialog.m_dLowerDev;
    return 1;
  });
}

void VelDimTolQueryDlg(CString stdName) {
  querytol::Guarded([&] {
    CTolQueryService* service = CTolQueryService::Instance(querytol::SelectableName(stdName));
    if (service == nullptr) return;
    const querytol::CallStandard standard(service, stdName);
    CTolResourceOverride resources(TheQuerytolApp().m_hInstance);
    CDlgQuerytol dialog(AfxGetMainWnd());
    dialog.m_bSizeEditable = 1;
    dialog.m_strStdName = stdName;
    dialog.DoModal();
  });
}
