object F: TForm
  object G: TGlotter
    LanguagesData = {
      0135 3X}
  end
end
