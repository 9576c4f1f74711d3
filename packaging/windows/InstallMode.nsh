; The install-mode page: for the user alone (no administrator's rights
; asked for) or for all users, which an installer running with the user's
; own rights gets by starting itself anew elevated; the Next button then
; wears the shield. A mode given on the command line is not asked again.
Var ModePage.AllUsers
Var ModePage.CurrentUser

Function InstallModePage
  ${GetParameters} $R9
  ${StrStr} $R8 $R9 "/AllUsers"
  ${StrStr} $R7 $R9 "/CurrentUser"
  ${If} "$R8$R7" != ""
    Abort
  ${EndIf}
  !insertmacro MUI_HEADER_TEXT "$(MULTIUSER_TEXT_INSTALLMODE_TITLE)" "$(MULTIUSER_TEXT_INSTALLMODE_SUBTITLE)"
  nsDialogs::Create 1018
  Pop $R0
  ${NSD_CreateLabel} 0 2u 100% 42u "$(MULTIUSER_INNERTEXT_INSTALLMODE_TOP)"
  Pop $R0
  ${NSD_CreateRadioButton} 15u 50u -15u 10u "$(MULTIUSER_INNERTEXT_INSTALLMODE_ALLUSERS)"
  Pop $ModePage.AllUsers
  ${NSD_CreateRadioButton} 15u 70u -15u 10u "$(MULTIUSER_INNERTEXT_INSTALLMODE_CURRENTUSER)"
  Pop $ModePage.CurrentUser
  ; An earlier install for all users is offered to be installed over.
  ReadRegStr $R0 HKLM "${UNINSTALL_KEY}" "UninstallString"
  ReadRegStr $R1 HKCU "${UNINSTALL_KEY}" "UninstallString"
  ${If} $R0 != ""
  ${AndIf} $R1 == ""
    ${NSD_Check} $ModePage.AllUsers
  ${Else}
    ${NSD_Check} $ModePage.CurrentUser
  ${EndIf}
  ${NSD_OnClick} $ModePage.AllUsers InstallModeShield
  ${NSD_OnClick} $ModePage.CurrentUser InstallModeShield
  Push 0
  Call InstallModeShield
  nsDialogs::Show
FunctionEnd

Function InstallModeShield
  Pop $R0
  GetDlgItem $R0 $HWNDPARENT 1
  ${NSD_GetState} $ModePage.AllUsers $R1
  ${If} $R1 == ${BST_CHECKED}
  ${AndIf} $MultiUser.Privileges != "Admin"
    SendMessage $R0 ${BCM_SETSHIELD} 0 1
  ${Else}
    SendMessage $R0 ${BCM_SETSHIELD} 0 0
  ${EndIf}
FunctionEnd

Function InstallModeLeave
  GetDlgItem $R0 $HWNDPARENT 1
  SendMessage $R0 ${BCM_SETSHIELD} 0 0
  ${NSD_GetState} $ModePage.AllUsers $R1
  ${If} $R1 != ${BST_CHECKED}
    Call MultiUser.InstallMode.CurrentUser
  ${ElseIf} $MultiUser.Privileges == "Admin"
    Call MultiUser.InstallMode.AllUsers
  ${Else}
    HideWindow
    !insertmacro ELEVATED_RUN "$EXEPATH" "/AllUsers"
    ${IfNot} ${Errors}
      Quit
    ${EndIf}
    ShowWindow $HWNDPARENT ${SW_SHOW}
    MessageBox MB_OK|MB_ICONSTOP "$(NeedAdminInstall)"
    Abort
  ${EndIf}
FunctionEnd
