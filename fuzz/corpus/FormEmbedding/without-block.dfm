object NoteForm: TNoteForm
  Caption = '{Notes}'
  object Panel1: TPanel
    object Glotter1: TGlotter
      Left = 8
    end
  end
  object Glotter2: TGlotter
    LanguageFile = '%EXEPATH%App.LAN'
    LanguagesData = {}
  end
end
