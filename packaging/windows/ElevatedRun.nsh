; An install for all users, and its uninstall, need an administrator's
; rights; the rest runs with the user's own. Asked for one on the command
; line (as the uninstall entry of an install for all users asks) without
; them, the installer or uninstaller starts itself anew elevated, waits for
; it and ends. ELEVATED_RUN PROGRAM PARAMETERS: the error flag is set when
; the elevated one could not start (the rights were refused).
!macro ELEVATED_RUN PROGRAM PARAMETERS
  ClearErrors
  ExecShellWait "runas" "${PROGRAM}" "${PARAMETERS}"
!macroend

; The elevated one's outcome is read from the uninstall entry it makes or
; takes away, for the exit code of the one the user started.
!macro ELEVATED_OUTCOME UN
  ClearErrors
  ReadRegStr $R8 HKLM "${UNINSTALL_KEY}" "UninstallString"
  !if "${UN}" == ""
    StrCmp $R8 "" 0 +2
  !else
    StrCmp $R8 "" +2 0
  !endif
  SetErrorLevel 2
!macroend

!macro MULTIUSER_INIT_ELEVATED UN
  ${${UN}GetParameters} $R9
  !if "${UN}" == ""
    ${StrStr} $R8 $R9 "/AllUsers"
  !else
    ${UnStrStr} $R8 $R9 "/AllUsers"
  !endif
  ${If} $R8 != ""
    UserInfo::GetAccountType
    Pop $R8
    ${If} $R8 != "Admin"
      StrCpy $R9 "/AllUsers"
      ${If} ${Silent}
        StrCpy $R9 "/AllUsers /S"
      ${EndIf}
      !if "${UN}" == ""
        !insertmacro ELEVATED_RUN "$EXEPATH" "$R9"
        StrCpy $R7 "$(NeedAdminInstall)"
      !else
        ; The copy that runs is the temporary one: the elevated start is
        ; the installed uninstaller's, which makes its own copy.
        !insertmacro ELEVATED_RUN "$INSTDIR\uninstall.exe" "$R9"
        StrCpy $R7 "$(NeedAdminUninstall)"
      !endif
      ${If} ${Errors}
        MessageBox MB_OK|MB_ICONSTOP "$R7" /SD IDOK
        SetErrorLevel 740
      ${Else}
        !insertmacro ELEVATED_OUTCOME "${UN}"
      ${EndIf}
      Quit
    ${EndIf}
  ${EndIf}
!macroend
