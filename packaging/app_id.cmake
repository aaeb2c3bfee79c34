# The reverse-DNS id of the desktop entry, the AppStream file and the icon, kept here alone: the
# install rules, the generated packaging/app_id.h and the packaging checks all read it.
set(VARNEL_APP_ID "io.github.varnel.Varnel")
