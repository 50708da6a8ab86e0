namespace OrvexEngine.UI
{
    public enum GridFillAxis { RowsFirst = 0, ColumnsFirst = 1 }
}
