# The program's names, kept here alone: the install rules, the generated packaging/identity.h and
# the packaging checks all read them. The command, the package and the folders are `varnel`
# (project()); users know the program by its Chinese name; its main window is titled Marenthe.
# Its name in Latin letters, Varnel, is the menu's and the AppStream data's English name and the
# application name Qt gives its windows as their class.
set(VARNEL_APP_ID "io.github.varnel.varnel")
set(VARNEL_LATIN_NAME "Varnel")
set(VARNEL_CHINESE_NAME "Tovanel命理软件")
set(VARNEL_SUMMARY "Four pillars and a destiny reading from a lunar birth date")
set(VARNEL_SUMMARY_ZH "由农历生辰排出四柱八字，并给出命理分析")
