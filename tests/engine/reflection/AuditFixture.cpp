/*
 * Declares each instance member of the fixture except _forgotten as a field, a lookup or
 * deliberately unreflected, which leaves the audit one gap.
 */
#include "tests/engine/reflection/AuditFixture.h"

#include "engine/reflection/TypeBuilder.h"

namespace engine::testing {

int AuditFixture::Instances = 0;

void AuditFixture::Reflect(TypeBuilder<AuditFixture>& type) {
    type.Field("Size", &AuditFixture::Size)
        .Lookup("_count", &AuditFixture::_count)
        .Lookup("_label", &AuditFixture::_label)
        .NotReflected("OnChange")
        .NotReflected("Changed");
}

} // namespace engine::testing
