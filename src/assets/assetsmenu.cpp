#include "assetsmenu.h"

#include <memory>

#include "PrinterList.h"
#include "errors.h"
#include "frmCompSrch.h"
#include "frmLicense.h"
#include "frmSoftwareSel.h"
#include "frmSoftwareadd.h"
#include "frmaddcomputer.h"
#include "frmsoftware.h"
#include "guard.h"
#include "peripheralstore.h"
#include "peripheralwindow.h"
#include "session.h"
#include "softwarestore.h"

namespace qf::assets {

namespace {

void addDevice(Session& session, EquipmentKind kind, const QString& caption) {
    PeripheralWindow* w = newPeripheralWindow(session, kind);
    if (!caption.isEmpty())
        w->setWindowTitle(caption);
    session.navigator().addChild(w);
}

void deviceList(Session& session, EquipmentKind kind, const QString& caption) {
    // The server reads the list while the window is made.
    PeripheralStore(session.db()).sendListedAhead(kind);
    PrinterList list(session);
    list.setWindowTitle(caption);
    if (list.loadall(kind))
        session.dialogs().run(list);
}

} // namespace

void computerAdd(Session& session) {
    auto* w = new frmaddcomputer(session);
    w->NewComp(true);
    session.navigator().addChild(w);
}

void computerEdit(Session& session) {
    auto* w = new frmCompSrch(session);
    w->load();
    session.navigator().addChild(w);
}

void softwareAdd(Session& session) {
    session.navigator().addChild(new frmsoftware(session));
}

void softwareEdit(Session& session) {
    // Errors are told in the item's own style.
    const auto report = [&](const AppError& e) {
        informNumbered(session.prompter(), e, QStringLiteral(" "));
    };
    guarded(
        session.prompter(),
        [&] {
            // The server reads the list while the window is made.
            SoftwareStore(session.db()).sendListedAhead();
            frmSoftwareSel picker(session);
            picker.setErrorReport(report);
            if (!picker.loadall())
                return;
            picker.setWindowTitle(QStringLiteral("Edit Software"));
            // The product is read while the list is still open: one that cannot be read is
            // not shown, and the list stays for another choice, without the row of a
            // product someone else deleted.
            std::unique_ptr<frmsoftware> w;
            picker.setOpen([&](int id, const std::function<void()>& gone) {
                auto opened = std::make_unique<frmsoftware>(session);
                if (!opened->load(id, gone))
                    return false;
                w = std::move(opened);
                return true;
            });
            session.dialogs().run(picker);
            if (!w || !picker.chosenId())
                return;
            w->setWindowTitle(QStringLiteral("Edit Software"));
            session.navigator().addChild(w.release());
        },
        report);
}

void addLicences(Session& session) {
    session.navigator().addChild(new frmLicense(session));
}

void licenseSummary(Session& session) {
    const auto report = [&](const AppError& e) { informNumbered(session.prompter(), e, QString()); };
    guarded(
        session.prompter(),
        [&] {
            // The server reads the list while the window is made.
            SoftwareStore(session.db()).sendListedAhead();
            frmSoftwareadd summary(session);
            summary.setWindowTitle(QStringLiteral("License Summary"));
            summary.setErrorReport(report);
            if (!summary.loadall())
                return;
            session.dialogs().run(summary);
        },
        report);
}

// The printer window has a caption of its own; the scanner and monitor windows take
// theirs from here.
void printerAdd(Session& session) {
    addDevice(session, EquipmentKind::Printer, QString());
}

void scannerAdd(Session& session) {
    addDevice(session, EquipmentKind::Scanner, QStringLiteral("Add Scanner"));
}

void monitorAdd(Session& session) {
    addDevice(session, EquipmentKind::Monitor, QStringLiteral("Add Monitor"));
}

void printerEdit(Session& session) {
    deviceList(session, EquipmentKind::Printer, QStringLiteral("Select Printer"));
}

void printerDelete(Session& session) {
    deviceList(session, EquipmentKind::Printer, QStringLiteral("Delete Printer"));
}

void scannerEdit(Session& session) {
    deviceList(session, EquipmentKind::Scanner, QStringLiteral("Select Scanner"));
}

void scannerDelete(Session& session) {
    deviceList(session, EquipmentKind::Scanner, QStringLiteral("Delete Scanner"));
}

void monitorEdit(Session& session) {
    deviceList(session, EquipmentKind::Monitor, QStringLiteral("Select Monitor"));
}

void monitorDelete(Session& session) {
    deviceList(session, EquipmentKind::Monitor, QStringLiteral("Delete Monitor"));
}

} // namespace qf::assets
