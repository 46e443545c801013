// Builds the mail link.
#include "models/support/support_service.h"

#include "core/application/application_service.h"
#include "core/config/links_config.h"
#include "engine/net/url.h"
#include "models/auth/auth.h"
#include "plinthos/installer.h"

namespace Corvantis::Tessary {
namespace {

using Engine::PercentEncode;

// Appends a subject and a body of device facts to the configured link and hands the result to the
// application to open. The two public calls differ only in their subject. Version, device and user
// id go through PercentEncode, since a raw ampersand or hash in one would cut the body short.
class SupportService final : public ISupportService {
public:
    SupportService(IGeneralLinksConfigModel& links, IApplicationService& application, IAuthModel& auth)
        : _links(links), _application(application), _auth(auth) {}

    void LeaveFeedback() override { OpenMail("Quenby%20Glade%20-%20Feedback"); }
    void ContactSupport() override { OpenMail("Quenby%20Glade%20-%20Support"); }

private:
    void OpenMail(std::string_view subject) const {
        // The link has to end where the subject's text begins; the subject comes in already
        // encoded and is added as it stands.
        std::string link = _links->SupportURL;
        link += subject;
        link += "&body=%0a%0a%0a%0aPlease%20don't%20delete%20this%20text:";
        link += "%0aplatform:%20" + _application.Platform();
        link += "%0aversion:%20" + PercentEncode(_application.Version());
        link += "%0adevice:%20" + PercentEncode(_application.DeviceModel());
        // Without a user id the line shows a dash.
        link += "%0auser%20id:%20" + PercentEncode(_auth.UserId().Value().value_or("-"));
        _application.OpenURL(link);
    }

    IGeneralLinksConfigModel& _links;
    IApplicationService& _application;
    IAuthModel& _auth;
};

} // namespace

void InstallSupport(Plinthos::Installer& installer) {
    installer.FastBind<SupportService, ISupportService>().ForViews<ISupportService>();
}

} // namespace Corvantis::Tessary
