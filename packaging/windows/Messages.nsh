; The installer's own texts in its three languages; the pages' texts come
; from NSIS's language files.

LangString StartProgram ${LANG_ENGLISH} "Start Fernwink"
LangString StartProgram ${LANG_GERMAN} "Fernwink starten"
LangString StartProgram ${LANG_RUSSIAN} "Запустить Fernwink"

LangString RunningAsk ${LANG_ENGLISH} "Fernwink is running from $INSTDIR. Windows cannot change its files while it runs.$\r$\n$\r$\nClose Fernwink now? It saves its settings and KeyMap as it closes."
LangString RunningAsk ${LANG_GERMAN} "Fernwink läuft aus $INSTDIR. Solange es läuft, kann Windows seine Dateien nicht ändern.$\r$\n$\r$\nFernwink jetzt beenden? Es speichert dabei seine Einstellungen und die KeyMap."
LangString RunningAsk ${LANG_RUSSIAN} "Fernwink запущен из $INSTDIR. Пока он работает, Windows не может изменить его файлы.$\r$\n$\r$\nЗакрыть Fernwink сейчас? При закрытии он сохранит свои настройки и KeyMap."

LangString RunningClosing ${LANG_ENGLISH} "Closing the running Fernwink"
LangString RunningClosing ${LANG_GERMAN} "Das laufende Fernwink wird beendet"
LangString RunningClosing ${LANG_RUSSIAN} "Закрывается запущенный Fernwink"

LangString RunningStays ${LANG_ENGLISH} "Fernwink is still running from $INSTDIR, and its files cannot be changed while it runs. Close it (answer the box it shows, if any), then choose Retry."
LangString RunningStays ${LANG_GERMAN} "Fernwink läuft noch aus $INSTDIR, und seine Dateien können nicht geändert werden, solange es läuft. Beenden Sie es (und beantworten Sie seine Meldung, falls es eine zeigt) und wählen Sie dann „Wiederholen“."
LangString RunningStays ${LANG_RUSSIAN} "Fernwink всё ещё запущен из $INSTDIR, и пока он работает, его файлы нельзя изменить. Закройте его (ответьте на его сообщение, если оно открыто) и нажмите «Повтор»."

LangString RunningNotClosed ${LANG_ENGLISH} "Fernwink is still running: nothing was changed."
LangString RunningNotClosed ${LANG_GERMAN} "Fernwink läuft noch: nichts wurde geändert."
LangString RunningNotClosed ${LANG_RUSSIAN} "Fernwink всё ещё запущен: ничего не изменено."

LangString NeedAdminInstall ${LANG_ENGLISH} "An install for all users of this computer needs administrator rights, which were not given. An install just for you needs none."
LangString NeedAdminInstall ${LANG_GERMAN} "Eine Installation für alle Benutzer dieses Computers braucht Administratorrechte, die nicht erteilt wurden. Eine Installation nur für Sie braucht keine."
LangString NeedAdminInstall ${LANG_RUSSIAN} "Установка для всех пользователей этого компьютера требует прав администратора, но они не были предоставлены. Установка только для вас их не требует."

LangString NeedAdminUninstall ${LANG_ENGLISH} "Fernwink is installed for all users of this computer: removing it needs administrator rights, which were not given."
LangString NeedAdminUninstall ${LANG_GERMAN} "Fernwink ist für alle Benutzer dieses Computers installiert: Das Entfernen braucht Administratorrechte, die nicht erteilt wurden."
LangString NeedAdminUninstall ${LANG_RUSSIAN} "Fernwink установлен для всех пользователей этого компьютера: для удаления нужны права администратора, но они не были предоставлены."
