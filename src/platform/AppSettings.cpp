/*
 * Turns the settings into a record with one key per field, wrapping the single window as a
 * one-item list under "windows".
 */
#include "platform/AppSettings.h"

namespace platform {

RecordPtr AppSettings::toRecord() const {
    auto r = std::make_shared<Record>();
    r->set("build", build);
    r->set("company", company);
    r->set("file", file);
    r->set("fps", fps);
    r->set("name", name);
    r->set("orientation", orientation);
    r->set("packageName", packageName);
    r->set("version", version);
    r->set("windows", std::make_shared<Array>(Array{Value{window.toRecord()}}));
    return r;
}

}  // namespace platform
